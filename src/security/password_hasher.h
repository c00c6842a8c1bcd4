// Passwords become argon2id hashes (libsodium's crypto_pwhash_str); nothing else of a password is kept.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace qv::sec {

// The cost of one hash: argon2id passes and memory. One verify with production() takes about 250 ms on
// our machines (between INTERACTIVE, ~130 ms, and MODERATE, ~700 ms): slow for a guesser, quick for a
// person at the login window. fastest() is the library's minimum and is only for tests.
struct PasswordCost {
    unsigned long long opslimit = 0;
    std::size_t memlimit = 0;

    static constexpr PasswordCost production() { return {3, std::size_t{96} * 1024 * 1024}; }
    static constexpr PasswordCost fastest() { return {1, 8192}; }
    friend bool operator==(const PasswordCost&, const PasswordCost&) = default;
};

// A password as UTF-8 (NFC), wiped from memory when it goes.
class SecretText {
public:
    explicit SecretText(const QString& text);
    ~SecretText();
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const char* data() const { return bytes_.constData(); }
    std::size_t size() const { return static_cast<std::size_t>(bytes_.size()); }
    qsizetype characters() const { return characters_; }

private:
    QByteArray bytes_;
    qsizetype characters_ = 0;
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    PasswordCost cost() const { return cost_; }
    // The encoded hash ("$argon2id$v=19$m=…,t=…,p=1$salt$hash"), or nothing when memory ran out.
    std::optional<std::string> hash(const SecretText& password) const;
    // A hash of a random secret that nobody knows: what an unknown login is checked against.
    std::optional<std::string> hashOfRandomSecret() const;
    bool verify(const std::string& encoded, const SecretText& password) const;
    // True when the hash was made with another cost or another algorithm.
    bool needsRehash(const std::string& encoded) const;

private:
    PasswordCost cost_;
};

} // namespace qv::sec
