// Sounds the programs play (the countdown's "TimeUP.wav"): started and left to play, never waited for. Without an
// audio device, or when the sound cannot be found or read, nothing is heard and nothing is reported.
#pragma once

#include <QString>
#include <QUrl>

namespace qv::fw {

inline const QString kTimeUpSound = QStringLiteral("TimeUP.wav");

// Where a sound named by its bare file name is found: the current folder, the program folder, the program
// folder's "assets", else the sound built into the program. Empty when the name is not a bare file name (a
// folder, "..") or no such sound exists.
QUrl soundSource(const QString& name);

// Starts playing the named sound and returns at once; callable from any thread once the application exists.
void playSound(const QString& name);

// The system's default beep; beepCount() tells how many the process has sounded (for the tests: a beep cannot be
// heard offscreen).
void beep();
int beepCount();

} // namespace qv::fw
