#pragma once
#include <stdexcept>

namespace lumo {

// A write, a commit or an open that the preference store refuses. The message says what and why.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumo
