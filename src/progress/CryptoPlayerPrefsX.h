#pragma once
#include <concepts>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace lumo {

// Arrays, vectors, rotations and colours packed into typed byte blocks and stored as Base64 text
// through CPlayerPrefs (so they are encrypted like every other value). Block layout, all numbers
// little-endian, floats as IEEE-754 single bits:
//   numeric arrays  [tag][32-bit words of each element...]
//   bool arrays     [2][count int32][bits, element i in bit i%8 of byte 5 + i/8]
//   string arrays   Base64([3][length of each string in UTF-16 units]) + "|" + the strings joined
// Setters return false after logging what was wrong; getters log corrupt data and return empty.
class CryptoPlayerPrefsX {
public:
    CryptoPlayerPrefsX() = delete;

    enum class ArrayType : uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7
    };
    static const char* Name(ArrayType type);

    static bool SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);

    static bool SetVector2(const std::string& key, glm::vec2 value);
    static glm::vec2 GetVector2(const std::string& key);
    static glm::vec2 GetVector2(const std::string& key, glm::vec2 defaultValue);
    static bool SetVector3(const std::string& key, glm::vec3 value);
    static glm::vec3 GetVector3(const std::string& key);
    static glm::vec3 GetVector3(const std::string& key, glm::vec3 defaultValue);
    // Stored x, y, z, w.
    static bool SetQuaternion(const std::string& key, glm::quat value);
    static glm::quat GetQuaternion(const std::string& key);
    static glm::quat GetQuaternion(const std::string& key, glm::quat defaultValue);
    static bool SetColor(const std::string& key, Color value);
    static Color GetColor(const std::string& key);
    static Color GetColor(const std::string& key, Color defaultValue);

    static bool SetIntArray(const std::string& key, const std::vector<int32_t>& values);
    static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
    static bool SetVector2Array(const std::string& key, const std::vector<glm::vec2>& values);
    static bool SetVector3Array(const std::string& key, const std::vector<glm::vec3>& values);
    static bool SetQuaternionArray(const std::string& key, const std::vector<glm::quat>& values);
    static bool SetColorArray(const std::string& key, const std::vector<Color>& values);
    static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
    // Each string is UTF-8 of at most 255 UTF-16 units. The second form takes entries that may be
    // absent (nullopt) and refuses them; a template so that a braced list picks the first form.
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    template <class V>
    requires std::same_as<V, std::vector<std::optional<std::string>>>
    static bool SetStringArray(const std::string& key, const V& values) {
        return SetStringEntries(key, values);
    }
    static bool SetStringEntries(const std::string& key,
                                 const std::vector<std::optional<std::string>>& values);

    static std::vector<int32_t> GetIntArray(const std::string& key);
    static std::vector<int32_t> GetIntArray(const std::string& key, int32_t defaultValue, int defaultSize);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key, float defaultValue, int defaultSize);
    static std::vector<glm::vec2> GetVector2Array(const std::string& key);
    static std::vector<glm::vec2> GetVector2Array(const std::string& key, glm::vec2 defaultValue,
                                                  int defaultSize);
    static std::vector<glm::vec3> GetVector3Array(const std::string& key);
    static std::vector<glm::vec3> GetVector3Array(const std::string& key, glm::vec3 defaultValue,
                                                  int defaultSize);
    static std::vector<glm::quat> GetQuaternionArray(const std::string& key);
    static std::vector<glm::quat> GetQuaternionArray(const std::string& key, glm::quat defaultValue,
                                                     int defaultSize);
    static std::vector<Color> GetColorArray(const std::string& key);
    static std::vector<Color> GetColorArray(const std::string& key, Color defaultValue, int defaultSize);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue,
                                                   int defaultSize);

    // Logs key + " is a " + tag name + " array" for a stored block.
    static void ShowArrayType(const std::string& key);
};

}  // namespace lumo
