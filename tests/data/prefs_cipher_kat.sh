#!/bin/sh
# Known answers for the stored-value cipher, made only with the openssl, iconv, md5sum and xxd
# command-line tools (nothing of ours runs). Regenerate from the repository root with
#   sh tests/data/prefs_cipher_kat.sh > tests/data/prefs_cipher_kat.txt
# The salts are the defaults of resources/settings.json; they must never change.
set -eu
SALT=387506879
CIPHER_SALT=73d6801580a52c0f41a48a0322

hex() { printf %s "$1" | xxd -p -c0; }
field() { h=$(hex "$1"); [ -n "$h" ] && echo "$h" || echo -; }

echo "salt $SALT $CIPHER_SALT"
for text in "" "abc" "coins" "Tiếng Việt — ñandú" "🎯𝄞 ok"; do
    echo "md5 $(field "$text") $(printf %s "$text" | md5sum | cut -c1-32)"
done

entry() {
    key=$1
    text=$2
    password="$(printf %s "$key" | md5sum | cut -c1-32)$SALT"
    dk=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:"$password" -kdfopt hexsalt:$CIPHER_SALT \
        -kdfopt iter:1000 PBKDF2 | tr -d ':\n' | tr A-F a-f)
    aeskey=$(printf %s "$dk" | cut -c1-64)
    iv=$(printf %s "$dk" | cut -c65-96)
    ct=$(printf %s "$text" | iconv -f UTF-8 -t UTF-16LE | openssl enc -aes-256-cbc -K "$aeskey" -iv "$iv" -base64 -A)
    echo "kdf $(field "$password") $dk"
    echo "cipher $(field "$key") $(field "$text") $ct"
}

entry coins 10
entry current_level -2147483648
entry sound_enabled 1
entry android_version ""
entry "clé_ü" "Tiếng Việt — ñandú, 日本語"
entry emoji "🎯𝄞 astral ✓"
entry long "The quick brown fox jumps over the lazy dog, then again and again until several blocks are full."
