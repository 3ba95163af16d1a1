// Desktop log: "DROSVEL.LOG" (Vantrope.exe: "VANTROPE.LOG") in the user's Desktop folder.
// Appends from several processes at once are serialised per log file, each entry whole.
// Callers decide by WriteLog whether anything is written.
#pragma once

extern const char DROSVEL_LOG_NAME[];
extern const char VANTROPE_LOG_NAME[];

// Appends the text and CR LF to the named file on the Desktop; errors are ignored.
void AppendLog(const char* name, const char* text);

// printf-style form of AppendLog; texts longer than 4095 bytes are cut.
void AppendLogF(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
