/*
 * Turns password text into byte buffers and those into self-describing argon2id strings through
 * libsodium. The cost set at construction governs new hashes and the rehash test. Verifying
 * instead reads cost and salt from the encoded string, so hashes made with an older cost still
 * match.
 */
#include "security/password_hasher.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace qv::sec {

namespace {

void initSodium()
{
    // The static runs sodium_init once per process; a failure is remembered, so later calls throw
    // as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

SecretText::SecretText(const QString& text)
{
    // A composed é and an e with a combining accent must give the same bytes, or one password
    // would hash differently depending on how it was typed.
    const QString normal = text.normalized(QString::NormalizationForm_C);
    // Counted in UTF-16 units before encoding: é is 1 here but 2 bytes.
    characters_ = normal.size();
    bytes_ = normal.toUtf8();
}

SecretText::~SecretText()
{
    if (!bytes_.isEmpty())
        sodium_memzero(bytes_.data(), static_cast<std::size_t>(bytes_.size()));
}

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost)
{
    initSodium();
    if (cost_.opslimit < crypto_pwhash_OPSLIMIT_MIN || cost_.memlimit < crypto_pwhash_MEMLIMIT_MIN)
        throw std::invalid_argument("password cost below the library's minimum");
}

std::optional<std::string> PasswordHasher::hash(const SecretText& password) const
{
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), cost_.opslimit, cost_.memlimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out.data());
}

std::optional<std::string> PasswordHasher::hashOfRandomSecret() const
{
    std::array<unsigned char, 32> secret{};
    randombytes_buf(secret.data(), secret.size());
    std::array<char, secret.size() * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), secret.data(), secret.size());
    const auto out = hash(SecretText(QString::fromLatin1(hex.data())));
    sodium_memzero(secret.data(), secret.size());
    sodium_memzero(hex.data(), hex.size());
    return out;
}

bool PasswordHasher::verify(const std::string& encoded, const SecretText& password) const
{
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::needsRehash(const std::string& encoded) const
{
    static const std::string argon2id = crypto_pwhash_argon2id_STRPREFIX;
    // A hash of another variant, such as argon2i, counts as old whatever its cost.
    if (encoded.compare(0, argon2id.size(), argon2id) != 0)
        return true;
    return crypto_pwhash_str_needs_rehash(encoded.c_str(), cost_.opslimit, cost_.memlimit) != 0;
}

} // namespace qv::sec
