#pragma once
// Settings-file access for every screen: reads and writes refuse a blank section or key
// with a message, and an empty file name means the per-user profile file (WIN.INI in the
// user's configuration folder). Also the two message formatters.

#include <QString>

// The program's folder: the application's folder when one runs, else the current folder,
// unless a prepared installation is named instead (headless runs and tests).
QString programFolder();
void setProgramFolder(const QString& folder); // empty: the application's folder again

// Path of SWIM.INI in the program folder; folder receives that folder without a trailing "/".
QString FNC_SwimIniPath(QString& folder);
QString FNC_SwimIniPath(QString& folder, const QString& programDir);

// The per-user profile file used for an empty file name.
QString userProfilePath();

// The value, empty when missing or refused (blank section or key, after a message).
QString GetProfileEx(const QString& file, const QString& section, const QString& key);
// As GetProfileEx; its refusal message shows the arguments untrimmed.
QString GetProfileEx2(const QString& file, const QString& section, const QString& key);
// True when written; a refusal or a failed write shows its message and gives false.
bool SetProfileEx(const QString& file, const QString& section, const QString& key, const QString& value);

// "%" takes the next of five trimmed arguments, "$" is a line break (CR), "$$" one "$";
// pattern and result trimmed.
QString FNC_FormatMsg(const QString& pattern, const QString& a1 = {}, const QString& a2 = {},
                      const QString& a3 = {}, const QString& a4 = {}, const QString& a5 = {});
// "%" takes the next of three untrimmed arguments, every "$" is a CR; nothing trimmed.
QString FNC_FormatMsg3(const QString& pattern, const QString& a1 = {}, const QString& a2 = {},
                       const QString& a3 = {});
