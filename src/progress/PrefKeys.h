#pragma once
#include <string>

namespace lumo {

// Stored key names shared by more than one class.
struct PrefKeys {
    static inline const std::string CURRENCY = "coins";
    static inline const std::string CURRENT_LEVEL = "current_level";
    // Reserved for a future change of the stored format; nothing writes it yet.
    static inline const std::string SAVE_VERSION_CODE = "save_version_code";
};

}  // namespace lumo
