#pragma once
#include <optional>
#include <string>
#include <vector>

#include "record/Attacks.h"
#include "record/LevelCatalog.h"

namespace lumo {

// Level records on disk: one JSON file per level, "Level_" + number + ".json", in the levels
// folder of the resources. Loading checks every field strictly; every problem names the file,
// the field and the reason. Unknown fields only warn. The format is described in docs/levels.md.
class LevelRecords {
public:
    // Records larger than this are refused unread.
    static constexpr size_t MAX_FILE_BYTES = size_t(4) << 20;
    static constexpr int MAX_TRACKS = 2;
    static constexpr int MAX_NODES = 1000;
    static constexpr int MAX_WAVES = 1000;
    static constexpr int MAX_WAVE_BALLS = 1000;
    // Every wave of a level together, pushers included, and the shields of a level.
    static constexpr int MAX_LEVEL_BALLS = 1000;
    static constexpr int MAX_LEVEL_SHIELDS = 100;
    // Entries of an item list (kinds may repeat).
    static constexpr int MAX_ITEM_KINDS = 100;

    // The visible field, centred on the origin. Every track node, the hole (a track's last node) and
    // the cannon lie on it; only the entry (a track's first node) may start up to ENTRY_MARGIN
    // beyond the edge, so that balls roll in from off screen.
    static constexpr float FIELD_HALF_WIDTH = 5.4f;
    static constexpr float FIELD_HALF_HEIGHT = 9.6f;
    static constexpr float ENTRY_MARGIN = 1.0f;
    // The entry of a track and every hole at least this far apart (about four balls), or the balls
    // seem to come out of the hole.
    static constexpr float MIN_ENTRY_TO_HOLE = 2.0f;

    struct Problem {
        std::string file;
        std::string field;  // "attacks[2].listBalls"; empty for the file as a whole
        std::string reason;
        std::string Text() const;
    };

    struct Result {
        std::optional<Attacks> attacks;  // set when there was no error
        std::vector<Problem> errors;
        std::vector<Problem> warnings;
        bool ok() const { return attacks.has_value(); }
        // The errors, one per line.
        std::string ErrorText() const;
    };

    // $LUMO_RESOURCE_DIR/levels when that variable is set, else the build's resource folder.
    static std::string Directory();
    // "Level_" + level.
    static std::string RecordName(int level);
    // The highest level number with a record in `dir` (Level_N.json), or 0 when it holds none.
    static int LastLevel(const std::string& dir = Directory());

    // The record of a level from `dir`. Its templates are resolved from `catalog`.
    static Result Load(int level, const LevelCatalog& catalog, const std::string& dir = Directory());
    static Result LoadFile(const std::string& path, const LevelCatalog& catalog);
    // `file` only names the source in the problems.
    static Result Parse(const std::string& text, const std::string& file, const LevelCatalog& catalog);

    // Every *.json file of a folder, in name order; a folder that cannot be read or holds no record
    // is an error of its own.
    struct FolderReport {
        std::vector<std::string> files;
        std::vector<Problem> errors;
        std::vector<Problem> warnings;
    };
    static FolderReport ValidateFolder(const std::string& dir, const LevelCatalog& catalog);

    // A track object that only holds the tracks (tagged "Paths"): what a level gets when the
    // catalog has no builder of its own.
    static PrefabPtr PlainPaths(const std::vector<Attacks::Track>& tracks);
};

}  // namespace lumo
