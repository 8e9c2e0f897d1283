/*
 * Builds a site report as one HTML page from a SiteReportData value. html() joins the sections in
 * reading order; each section method returns finished markup, or an empty string when it has
 * nothing to show. Plain text is escaped where it enters a cell or paragraph, so the pieces can be
 * joined without further care. A PXU's state is taken from its latest rows, its name and port
 * values from its last real answer. Compliance comes from SettingsRuleCheck both in the totals and
 * in the setting rows, so the two agree.
 */
#include "SiteReportDocument.h"

#include "IndicatorColors.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuSettingsFields.h"
#include "PxuState.h"
#include "SettingsRuleCheck.h"
#include "ViewMarks.h"

#include <QLocale>

namespace {

// Site, notes, PXU names and translations may hold characters such as & or <, which would
// otherwise be read as markup.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Takes plain text and escapes it here, as td() and coloured() do. Passing text that is already
// escaped or holds tags would show them literally.
QString th(const QString &text)
{
    return QStringLiteral("<th>%1</th>").arg(esc(text));
}

QString td(const QString &text)
{
    return QStringLiteral("<td>%1</td>").arg(esc(text));
}

// The background is given as attribute and as style, for renderers that follow only one of them.
// The multi-argument arg() fills all places in one pass, so a text that itself contains "%2" is
// left as it is.
QString coloured(const QString &text, const QColor &background, const QColor &foreground)
{
    return QStringLiteral("<td bgcolor=\"%1\" style=\"background-color:%1; color:%2\">%3</td>")
        .arg(background.name(), foreground.name(), esc(text));
}

// content is inserted unescaped and must be finished rows. The percent sign of the width is
// followed by a quote, not a digit, so arg() does not take it for a place marker.
QString table(const QString &cssClass, const QString &content)
{
    return QStringLiteral(
               "<table class=\"%1\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">%2</table>")
        .arg(cssClass, content);
}

QString timeText(const QDateTime &time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

// Goes into the page through fromLatin1() and without escaping, so keep it to plain ASCII.
const char STYLE[] = "body { font-family: 'DejaVu Sans', Arial, sans-serif; font-size: 8pt; }\n"
                     "h1 { font-size: 15pt; margin-bottom: 4px; }\n"
                     "h2 { font-size: 11pt; margin-top: 12px; margin-bottom: 4px; }\n"
                     "h3 { font-size: 9pt; margin-top: 8px; margin-bottom: 2px; }\n"
                     "table { border-collapse: collapse; border-color: #888888; margin-bottom: 3px; }\n"
                     "th { background-color: #e4e4e4; text-align: left; font-weight: bold; }\n"
                     "td, th { border: 1px solid #888888; padding: 1px 3px; }\n"
                     "p.note { color: #555555; margin: 1px; }\n";

} // namespace

SiteReportDocument::SiteReportDocument(const TableColorRules &rules)
    : rules(rules)
{
}

// True when the mode is one of the three failure modes, or when loop, earth or amplifier is not in
// order whatever the mode says. A negative mode or Disconnected gives false, since there is no
// present state to judge; such a PXU shows up in the other counts instead.
bool SiteReportDocument::inFault(const PxuDataRows &rows)
{
    const int mode = rows.mode();
    if (mode < 0 || mode == Disconnected)
        return false;
    return mode == Fault || mode == ObxResetFailed || mode == FactoryResetFailed || !loopStateOk(rows.loop())
           || !earthStateOk(rows.earth()) || rows.amplifier() != AmplifierOk;
}

// The counts overlap and need not add up to found: a PXU that was disconnected for a while and is
// now back with a fault counts in both. Unread and not compliant exclude each other, so with three
// PXUs, one unread and one breaking the rule, settingsUnread is 1 and notCompliant is 1.
SiteReportDocument::Summary SiteReportDocument::summarize(const SiteReportData &data)
{
    Summary s;
    s.found = data.pxus.size();
    for (const SiteReportPxu &pxu : data.pxus) {
        if (inFault(PxuDataRows(pxu.rows)))
            ++s.inFault;
        if (pxu.disconnectedDuringVisit)
            ++s.disconnected;
        if (!pxu.settingsValid)
            ++s.settingsUnread;
        else if (!SettingsRuleCheck::allComply(pxu.settings))
            ++s.notCompliant;
    }
    s.notFound = data.notFound.size();
    return s;
}

QString SiteReportDocument::html(const SiteReportData &data) const
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n<style>\n%2</style>"
                          "</head>\n<body>\n")
               .arg(esc(tr("Site report") + (data.site.isEmpty() ? QString() : QStringLiteral(" - ") + data.site)),
                    QString::fromLatin1(STYLE));
    out += QStringLiteral("<h1>%1</h1>\n").arg(esc(tr("Site report")));
    out += facts(data);
    out += summary(data);
    out += overview(data);
    out += notFoundBlock(data);
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("OBX tracking runs since the program started")));
    // With true the table has an ID column and an empty list gives a sentence; pxuBlock() passes
    // false, since its heading names the PXU already.
    out += trackingRuns(data.trackingRuns, true);
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("PXUs")));
    // Said once here for the whole bus, because pxuBlock() leaves out the link table in this case.
    if (!data.linkStatisticsRecorded)
        out += QStringLiteral("<p class=\"note\">%1</p>\n")
                   .arg(esc(tr("Link statistics: none, the Bus monitor was not open during the visit.")));
    for (const SiteReportPxu &pxu : data.pxus)
        out += pxuBlock(pxu, data);
    out += notesAndSignature(data);
    out += QStringLiteral("</body></html>\n");
    return out;
}

QString SiteReportDocument::facts(const SiteReportData &data) const
{
    QString rows;
    // Appends to rows by reference, so the order of the calls below is the order of the lines in
    // the table.
    const auto line = [&](const QString &label, const QString &value) {
        rows += QStringLiteral("<tr>%1%2</tr>").arg(th(label), td(value));
    };
    line(tr("Site"), data.site);
    line(tr("Engineer"), data.engineer);
    line(tr("Date and time"), timeText(data.created));
    line(tr("Port"), data.port);
    line(tr("Program version"), data.version);
    return table(QStringLiteral("facts"), rows) + QLatin1Char('\n');
}

QString SiteReportDocument::summary(const SiteReportData &data) const
{
    const Summary s = summarize(data);
    QString out = QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("Summary")));
    QString head = th(tr("PXUs found")) + th(tr("In fault")) + th(tr("Disconnected during the visit"))
                   + th(tr("Settings not compliant"));
    QString values = td(QString::number(s.found)) + td(QString::number(s.inFault)) + td(QString::number(s.disconnected))
                     + td(QString::number(s.notCompliant));
    // The two optional columns appear only when their count is above zero. Header and value must
    // be added together, or the cells after them shift under the wrong heading.
    if (s.settingsUnread > 0) {
        head += th(tr("Settings not read"));
        values += td(QString::number(s.settingsUnread));
    }
    if (s.notFound > 0) {
        head += th(tr("Not found"));
        values += coloured(QString::number(s.notFound), INDICATOR_AMBER, Qt::black);
    }
    out += table(QStringLiteral("summary"), QStringLiteral("<tr>%1</tr><tr>%2</tr>").arg(head, values));
    return out + QLatin1Char('\n');
}

// Empty when nothing is missing, so that the heading disappears along with the table.
QString SiteReportDocument::notFoundBlock(const SiteReportData &data) const
{
    if (data.notFound.isEmpty())
        return QString();
    QString out = QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("Not found during this visit")));
    out += QStringLiteral("<p>%1</p>\n")
               .arg(esc(data.expectedGiven ? tr("These PXUs were expected on this bus but did not answer.")
                                           : tr("These PXUs were seen on this port before but did not answer.")));
    QString rows = QStringLiteral("<tr>%1%2</tr>\n").arg(th(tr("ID")), th(tr("Found")));
    for (const QString &hexId : data.notFound)
        rows += QStringLiteral("<tr>%1%2</tr>\n").arg(td(hexId), coloured(tr("no"), INDICATOR_AMBER, Qt::black));
    return out + table(QStringLiteral("notFound"), rows) + QLatin1Char('\n');
}

QString SiteReportDocument::overview(const SiteReportData &data) const
{
    if (data.pxus.isEmpty())
        return QStringLiteral("<p>%1</p>\n").arg(esc(tr("No PXU was found on the bus.")));
    // Marked as thead so that a renderer can repeat the header when the table runs over a page.
    QString out = QStringLiteral("<thead><tr>%1%2%3%4%5%6%7</tr></thead>\n")
                      .arg(th(tr("ID")), th(tr("Name")), th(tr("Mode")), th(tr("Loop")), th(tr("Earth")),
                           th(tr("Amplifier")), th(tr("Settings")));
    for (const SiteReportPxu &pxu : data.pxus) {
        const PxuDataRows rows(pxu.rows);
        // Passed to the state cells below, which then mute their text, since the PXU has no
        // present state.
        const bool disconnected = rows.mode() == Disconnected;
        // The name from the last real answer: a Disconnected record has none of its own.
        const QString name = PxuDataRows(pxu.answeredRows).name();
        // False for unread settings as well, so the cell below tests settingsValid again before
        // colouring; otherwise "not read" would be marked like a broken rule.
        const bool compliant = pxu.settingsValid && SettingsRuleCheck::allComply(pxu.settings);
        QString settings = tr("not read");
        if (pxu.settingsValid)
            settings = compliant ? tr("compliant") : tr("not compliant");
        out +=
            QStringLiteral("<tr>%1%2%3%4%5%6%7</tr>\n")
                .arg(td(pxu.hexId), td(name), stateCell(rows, PxuDataRows::ModeRow, disconnected),
                     stateCell(rows, PxuDataRows::LoopRow, disconnected),
                     stateCell(rows, PxuDataRows::EarthRow, disconnected),
                     stateCell(rows, PxuDataRows::AmplifierRow, disconnected),
                     pxu.settingsValid && !compliant ? coloured(settings, INDICATOR_AMBER, Qt::black) : td(settings));
    }
    return table(QStringLiteral("overview"), out) + QLatin1Char('\n');
}

QString SiteReportDocument::modeText(bool commissioning)
{
    return commissioning ? tr("Commissioning") : tr("Fault Finding");
}

// Without the ID column the first place is filled with an empty string in the header and in every
// row alike, which leaves six columns in both. An empty list without IDs gives no output at all,
// so a PXU block stays short.
QString SiteReportDocument::trackingRuns(const QList<TrackingRun> &runs, bool withId) const
{
    if (runs.isEmpty())
        return withId ? QStringLiteral("<p>%1</p>\n").arg(esc(tr("No tracking run since the program started.")))
                      : QString();
    QString out = QStringLiteral("<tr>%1%2%3%4%5%6%7</tr>")
                      .arg(withId ? th(tr("ID")) : QString(), th(tr("Finished")), th(tr("Tracking mode")),
                           th(tr("Primary side")), th(tr("Secondary side")), th(tr("OBX count")), th(tr("Result")));
    for (const TrackingRun &run : runs) {
        // The secondary count is shown only for a commissioning run; a fault finding run gets "-"
        // there rather than a number.
        out += QStringLiteral("<tr>%1%2%3%4%5%6%7</tr>\n")
                   .arg(withId ? td(run.hexId) : QString(), td(timeText(run.finishedAt)),
                        td(modeText(run.commissioning)), td(QString::number(run.primaryCount)),
                        run.commissioning ? td(QString::number(run.secondaryCount)) : td(QStringLiteral("-")),
                        td(QString::number(run.totalCount)), td(run.resultText));
    }
    return table(QStringLiteral("tracking"), out) + QLatin1Char('\n');
}

// Renders one data row as a cell in the colour the rules give for its code. The row number serves
// three times: for the text, for the code and for the rule, so it must be a PxuDataRows::Row
// value.
QString SiteReportDocument::stateCell(const PxuDataRows &rows, int row, bool disconnected) const
{
    const auto dataRow = PxuDataRows::Row(row);
    // No rows, or fewer than expected: an empty cell keeps the columns aligned and the at() below
    // within range.
    if (rows.rows().size() <= row)
        return td(QString());
    const QString text = ViewMarks::cellText(rows.rows().at(row), disconnected);
    // A row without a code is looked up as code 0.
    const QBrush brush = rules.brushFor(row, rows.code(dataRow).value_or(0));
    // No rule colours this value. A plain cell is enough, except for a disconnected PXU, whose
    // muted text needs a colour of its own and so a stated background.
    if (brush.style() == Qt::NoBrush)
        return disconnected ? coloured(text, Qt::white, ViewMarks::mutedText()) : td(text);
    // The wanted text colour, muted or black, is passed through readableOn() together with the
    // background, so the text is chosen to suit the colour behind it.
    const QColor textColour =
        ViewMarks::readableOn(brush, disconnected ? ViewMarks::mutedText() : QColor(Qt::black)).color();
    return coloured(text, brush.color(), textColour);
}

// The heading uses the name of the last real answer and falls back to the ID alone when there is
// none. The tables follow from the general to the detailed; those without data reduce to a note or
// to nothing.
QString SiteReportDocument::pxuBlock(const SiteReportPxu &pxu, const SiteReportData &data) const
{
    const QString name = PxuDataRows(pxu.answeredRows).name();
    QString out = QStringLiteral("<h3>%1</h3>\n")
                      .arg(esc(name.isEmpty() ? tr("PXU %1").arg(pxu.hexId) : tr("PXU %1: %2").arg(pxu.hexId, name)));
    out += stateTable(pxu);
    out += portTable(pxu);
    out += settingsTable(pxu);
    // The report holds the runs of all PXUs in one list; only those of this PXU are passed on, in
    // the order they had.
    QList<TrackingRun> runs;
    for (const TrackingRun &run : data.trackingRuns) {
        if (run.hexId == pxu.hexId)
            runs << run;
    }
    out += trackingRuns(runs, false);
    if (data.linkStatisticsRecorded)
        out += linkTable(pxu);
    return out;
}

// One header line and one value line, built side by side: a column added to one needs its partner
// at the same place in the other.
QString SiteReportDocument::stateTable(const SiteReportPxu &pxu) const
{
    const PxuDataRows rows(pxu.rows);
    const bool disconnected = rows.mode() == Disconnected;
    QString head = th(tr("ID")) + th(tr("Name")) + th(tr("Firmware")) + th(tr("Mode")) + th(tr("Loop"))
                   + th(tr("Earth")) + th(tr("Amplifier")) + th(tr("Polled"));
    const QString firmware = pxu.firmwareValid ? pxu.firmware : tr("not read");
    const QDateTime polled = rows.time();
    QString values = td(pxu.hexId) + td(PxuDataRows(pxu.answeredRows).name()) + td(firmware)
                     + stateCell(rows, PxuDataRows::ModeRow, disconnected)
                     + stateCell(rows, PxuDataRows::LoopRow, disconnected)
                     + stateCell(rows, PxuDataRows::EarthRow, disconnected)
                     + stateCell(rows, PxuDataRows::AmplifierRow, disconnected)
                     + td(polled.isValid() ? timeText(polled) : tr("never"));
    QString out =
        table(QStringLiteral("state"), QStringLiteral("<tr>%1</tr><tr>%2</tr>").arg(head, values)) + QLatin1Char('\n');
    // Left out for a disconnected PXU, for which portTable() writes its own note, and without a
    // valid time, where the Polled cell already says "never".
    if (!pxu.current && !disconnected && polled.isValid())
        out += QStringLiteral("<p class=\"note\">%1</p>\n")
                   .arg(esc(
                       tr("The PXU did not answer its latest polls; these values are from %1.").arg(timeText(polled))));
    return out;
}

QString SiteReportDocument::portTable(const SiteReportPxu &pxu) const
{
    // The values are the last real answer's: a Disconnected record holds none.
    const PxuDataRows rows(pxu.answeredRows);
    QString out;
    // The latest rows decide whether the PXU is disconnected, while the values come from the
    // answered ones. With no answer at all the note stands alone; otherwise it gives the time of
    // the old values and the table follows.
    if (PxuDataRows(pxu.rows).mode() == Disconnected) {
        out += QStringLiteral("<p class=\"note\">%1</p>\n")
                   .arg(esc(
                       pxu.answeredRows.isEmpty()
                           ? tr("The PXU did not answer during the visit.")
                           : tr("The PXU does not answer; values of its last answer, %1.").arg(timeText(rows.time()))));
        if (pxu.answeredRows.isEmpty())
            return out;
    }
    const QString head = th(tr("Primary Port (V)")) + th(tr("Primary Port (mA)")) + th(tr("Secondary Port (V)"))
                         + th(tr("Secondary Port (mA)"));
    QString values;
    // Passed as not disconnected because these values come from a real reply, so they keep their
    // normal colours. Should the answered rows be empty here, stateCell() gives four empty cells.
    for (const PxuDataRows::Row row : {PxuDataRows::PrimaryVoltageRow, PxuDataRows::PrimaryCurrentRow,
                                       PxuDataRows::SecondaryVoltageRow, PxuDataRows::SecondaryCurrentRow})
        values += stateCell(rows, row, false);
    return out + table(QStringLiteral("ports"), QStringLiteral("<tr>%1</tr><tr>%2</tr>").arg(head, values))
           + QLatin1Char('\n');
}

// Labels are matched to keys by position, so this list must follow the order of
// PxuSettingsFields::keys(), and a new key needs its label at the same place. For an unknown key
// indexOf() gives -1 and value() returns the key itself as the label.
QString SiteReportDocument::settingLabel(const QString &key)
{
    const QStringList keys = PxuSettingsFields::keys();
    const QStringList labels = {tr("Name"),
                                tr("General fault output"),
                                tr("Open detection"),
                                tr("Open detection delay"),
                                tr("Earth leakage detection"),
                                tr("Earth wire open detection"),
                                tr("Start in service mode"),
                                tr("Audio mute"),
                                tr("Amplifier detection"),
                                tr("Number of OBXs")};
    return labels.value(keys.indexOf(key), key);
}

// Turns the stored words "on" and "off" into translated ones. The delay gets its unit, so "30"
// reads "30 s", but shows "-" while open detection is off, where it has no effect to report. Other
// values are shown as they are.
QString SiteReportDocument::settingValue(const PxuSettingsFields &fields, const QString &key)
{
    const QString value = fields.value(key);
    if (value == QLatin1String("on"))
        return tr("on");
    if (value == QLatin1String("off"))
        return tr("off");
    if (key == QLatin1String("open-detection-delay"))
        return fields.openDetection ? tr("%1 s").arg(value) : QStringLiteral("-");
    return value;
}

QString SiteReportDocument::settingsTable(const SiteReportPxu &pxu) const
{
    if (!pxu.settingsValid)
        return QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(tr("Settings: not read, the PXU did not answer.")));
    const PxuSettingsFields fields = PxuSettingsFields::fromSettings(pxu.settings);
    const QStringList keys = PxuSettingsFields::keys();
    // Two settings a line keep the block short on a full bus.
    QString out = QStringLiteral("<tr>%1%2%3%1%2%3</tr>").arg(th(tr("Setting")), th(tr("Value")), th(tr("Complies")));
    // Each pass fills one line with the keys i and i + 1. Ten keys give five lines; with nine, the
    // last pass has i = 8, and k = 9 falls into the branch that adds three empty cells, so the
    // line keeps its six columns.
    for (int i = 0; i < keys.size(); i += 2) {
        out += QStringLiteral("<tr>");
        for (int k = i; k < i + 2; ++k) {
            if (k >= keys.size()) {
                out += td(QString()) + td(QString()) + td(QString());
                continue;
            }
            const QString &key = keys.at(k);
            // Each setting is judged on its own against defaults for the rest, so one wrong
            // setting does not mark its neighbours.
            const bool ok = SettingsRuleCheck::complies(fields, key);
            out += td(settingLabel(key)) + td(settingValue(fields, key))
                   + (ok ? td(tr("yes")) : coloured(tr("no"), INDICATOR_AMBER, Qt::black));
        }
        out += QStringLiteral("</tr>\n");
    }
    return table(QStringLiteral("settings"), out) + QLatin1Char('\n');
}

QString SiteReportDocument::linkTable(const SiteReportPxu &pxu) const
{
    if (!pxu.hasLink)
        return QStringLiteral("<p class=\"note\">%1</p>\n").arg(esc(tr("Link statistics: no exchange recorded.")));
    const PxuLinkCounters &c = pxu.link;
    // A negative value stands for no measurement and shows as "-". Whole numbers get no decimals
    // and others get one: 12.0 reads "12", 12.34 reads "12.3".
    const auto ms = [](double value) {
        return value < 0 ? QStringLiteral("-") : QLocale().toString(value, 'f', value == qint64(value) ? 0 : 1);
    };
    // Four values share one cell to keep the table at five pairs a line; their order is minimum,
    // mean, latencyP95Ms, maximum.
    const QString latency = QStringLiteral("%1 / %2 / %3 / %4")
                                .arg(ms(double(c.latencyMinMs)), ms(c.latencyMeanMs), ms(double(c.latencyP95Ms)),
                                     ms(double(c.latencyMaxMs)));
    const auto pair = [](const QString &label, const QString &value) { return th(label) + td(value); };
    const auto count = [](quint64 n) { return QString::number(n); };
    // Label and value side by side, five to a line: short on a full bus.
    const QString first = pair(tr("Requests"), count(c.requests)) + pair(tr("Answers"), count(c.answers))
                          + pair(tr("Time-outs"), count(c.timeOuts)) + pair(tr("Bad checks"), count(c.badChecks))
                          + pair(tr("Refusals"), count(c.refusals));
    const QString second = pair(tr("Retries"), count(c.retries)) + pair(tr("Implausible"), count(c.implausible))
                           + pair(tr("Wrong address"), count(c.wrongAddress))
                           + pair(tr("Wrong kind"), count(c.wrongKind)) + pair(tr("Latency (ms)"), latency);
    return table(QStringLiteral("link"), QStringLiteral("<tr>%1</tr><tr>%2</tr>").arg(first, second))
           + QLatin1Char('\n');
}

// The notes box and the signature boxes also serve for writing by hand on a printed report, so
// empty ones are given height.
QString SiteReportDocument::notesAndSignature(const SiteReportData &data) const
{
    // Empty lines make room to write: QTextDocument keeps no cell height.
    const QString room = QStringLiteral("&nbsp;<br><br><br><br>");
    QString out = QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("Notes")));
    // Escaped first, then broken into lines; the other way round the inserted line breaks would be
    // escaped and show as text.
    const QString notes = esc(data.notes).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    out += table(QStringLiteral("notes"), QStringLiteral("<tr><td>%1</td></tr>").arg(notes.isEmpty() ? room : notes));
    out += QStringLiteral("<h2>%1</h2>\n").arg(esc(tr("Signature")));
    // The engineer's name is filled in and the customer's cell left empty. The last place is used
    // twice, which gives both signature boxes the same height.
    out += table(QStringLiteral("signature"),
                 QStringLiteral("<tr>%1%2</tr><tr>%3%4</tr><tr><td>%5</td><td>%5</td></tr>")
                     .arg(th(tr("Engineer")), th(tr("Customer")), td(data.engineer), td(QString()), room));
    return out;
}
