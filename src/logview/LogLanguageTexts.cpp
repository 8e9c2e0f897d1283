/*
 * Collects the header lines and state texts by which a log is recognised, in three fixed languages
 * and the running one, and compares headers byte for byte. The lists are filled in the constructor
 * and not changed afterwards.
 */
#include "LogLanguageTexts.h"

#include "FileLogger.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// Drops empty texts and repeats, so the running language adds nothing when it is already one of
// the three.
void addOnce(QList<QByteArray> *list, const QByteArray &text)
{
    if (!text.isEmpty() && !list->contains(text))
        list->append(text);
}

} // namespace

LogLanguageTexts::LogLanguageTexts()
{
    addOnce(&headerLines, QByteArrayLiteral("Device Id;Name;Mode;Loop;Primary Port (V);Primary Port (mA);"
                                            "Secondary Port (V);Secondary Port (mA);Earth;Amplifier;Timestamp"));
    addOnce(&headerLines, QByteArrayLiteral("Id de l'appareil;Nom;Mode;Boucle;Port primaire (V);Port primaire (mA);"
                                            "Port secondaire (V);Port secondaire (mA);Terre;Amplificateur;Horodatage"));
    addOnce(&headerLines, QByteArrayLiteral("Apparaat-ID;Naam;Modus;Lus;Primaire poort (V);Primaire poort (mA);"
                                            "Secundaire poort (V);Secundaire poort (mA);Aarde;Versterker;Tijdstempel"));
    addOnce(&headerLines, FileLogger::headerLine().toUtf8());

    addOnce(&disconnected, QByteArrayLiteral("Disconnected"));
    // The literal is split because a hex escape runs on as long as hex digits follow, and the "c"
    // would be taken for one.
    addOnce(&disconnected, QByteArray("D\xc3\xa9"
                                      "connect\xc3\xa9"));
    addOnce(&disconnected, QByteArrayLiteral("Losgekoppeld"));
    // Depends on the translators installed at this moment; a later change of language does not
    // reach an object already built. Without a translation the source text comes back and is
    // dropped as a repeat.
    addOnce(&disconnected, QCoreApplication::translate("PxuTexts", "Disconnected").toUtf8());

    for (const char *text : {"Quiescent", "Au repos", "In rust", "Ok", "OK"})
        addOnce(&healthy, QByteArray(text));
    addOnce(&healthy, QCoreApplication::translate("PxuTexts", "Quiescent").toUtf8());
    addOnce(&healthy, QCoreApplication::translate("PxuTexts", "Ok").toUtf8());
}

// The caller must take off the carriage return first, as one extra byte makes the sizes differ.
bool LogLanguageTexts::isHeader(const char *line, int length) const
{
    for (const QByteArray &header : headerLines) {
        if (header.size() == length && std::memcmp(header.constData(), line, size_t(length)) == 0)
            return true;
    }
    return false;
}
