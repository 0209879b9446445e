/* A shared library that holds none of the calls its name promises: a broken installation, for the
   tests that check the game reports one rather than crashing. */
int lumo_hollow_library;
