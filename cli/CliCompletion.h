#pragma once

#include <QString>
#include <QStringList>

// What the shell may offer for the word being completed on a pxu-cli line,
// for the bash completion script (packaging/pxu-cli.bash), which asks
// through the hidden first argument:
//
//   pxu-cli __complete WORD... CURRENT     # the words as bash split them
//
// and prints the candidates one per line. The lists come from the program
// itself, so a new command or option completes without touching the
// script: the commands from CliOptions::commandNames(), the global options
// from the "Options:" part of the help overview, a command's options and
// the kind of each of its arguments from the usage line of its help (ID:
// the PXUs of the last scan, ScanCache; key=value: the setting keys; FILE:
// the shell's file names; lower-case words as they stand).
//
// The marker line FilesMarker asks the script for the shell's own file name
// completion. Reads only its arguments, the help texts and the scan cache;
// main thread.
class CliCompletion
{
public:
    static constexpr const char *EntryArgument = "__complete";
    static constexpr const char *FilesMarker = ":files";

    // words: after the program name; the last one is the word being
    // completed (empty right after a space).
    static QStringList candidates(const QStringList &words);
};
