// A small settings file of sections and "key=value" lines, read and written one key at a time, keys kept as they
// are written (the clock's keys hold ':' and the set files "Dig#"). Section and key names ignore letter case;
// writing one key rewrites the file with that line replaced or added and every other line left as it was.
#pragma once

#include <QString>

namespace qv::clock {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    // The value, trimmed; `fallback` when the file, the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Replaces or adds the key; false when the file cannot be written.
    bool setValue(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

// A path as the programs write it (".\Digits\Paint.ini", ".\xClock.ini") as a path of this system.
QString localPath(const QString& path);

} // namespace qv::clock
