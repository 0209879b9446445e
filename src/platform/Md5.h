#pragma once
#include <cstddef>

namespace lumo {

// MD5, which names each stored key's password (RFC 1321).
class Md5 {
public:
    static constexpr size_t kDigestBytes = 16;
    static void Hash(const void* data, size_t size, unsigned char* digest);
};

}  // namespace lumo
