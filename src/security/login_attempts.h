// The attempts rule of the login window: after a failed attempt the window shows "Invalid Login"
// (title "Security"); a successful attempt closes it; with bit 64 of the options word set, the third
// attempt closes it whatever its outcome. The other bits carry no meaning.
#pragma once

#include <QString>
#include <cstdint>

namespace qv::sec {

// What the program hands the login window: the access point ("QuorvixDemo2024 | Main") and the options.
struct LoginParameters {
    QString accessPoint;
    std::uint32_t options = 0;
};

inline constexpr std::uint32_t kLoginGiveUpAfterThree = 64;

class LoginAttempts {
public:
    static constexpr int kLimit = 3;

    explicit LoginAttempts(std::uint32_t options) : options_(options) {}

    struct Step {
        bool showInvalidLogin = false; // show securityMessage(kInvalidLogin)
        bool closeWindow = false;      // close the login window (with the session when succeeded)
    };

    // The window calls this after each press of OK with the outcome of SecurityStore::login.
    Step record(bool succeeded);
    int attempts() const { return attempts_; }

private:
    std::uint32_t options_;
    int attempts_ = 0;
};

} // namespace qv::sec
