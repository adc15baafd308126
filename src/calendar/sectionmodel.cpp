/*
 * Shows a TaskSection's rows as a five-column table, reading every cell from the section when a
 * view asks for it. It also gives the column widths and the row colours a grid draws with. Date
 * cells are formatted by the section's kind with the model's date patterns, and times go through
 * storedTimeText; the Presenza column has no display text. refresh and setPatterns send the reset
 * and change signals that views need in order to redraw.
 */
#include "sectionmodel.h"

#include "taskrecord.h"
#include "tasksection.h"
#include "tasktexts.h"

#include <algorithm>

namespace calendar {

SectionModel::SectionModel(TaskSection& section, QObject* parent)
    : QAbstractTableModel(parent), m_section(section)
{
}

void SectionModel::setPatterns(const DatePatterns& patterns)
{
    // Only the Date column depends on the patterns, so only its cells are announced. With no rows
    // no signal is sent, since the range would end at row -1.
    m_patterns = patterns;
    if (rowCount() > 0)
        emit dataChanged(index(0, Date), index(rowCount() - 1, Date));
}

void SectionModel::refresh()
{
    // The section reloads between begin and end, so no view reads the old row count against new
    // rows.
    beginResetModel();
    m_section.refresh();
    endResetModel();
}

QString SectionModel::fieldName(int column) const
{
    // Date's field depends on the section's kind; ColumnCount and any other value give an empty
    // name.
    switch (column) {
    case Date:
        return dateColumnField(m_section.kind());
    case From:
        return QStringLiteral("orario");
    case To:
        return QStringLiteral("orario2");
    case Description:
        return QStringLiteral("id");
    case Presenza:
        return QStringLiteral("Presenza");
    default:
        break;
    }
    return {};
}

int SectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_section.rowCount();
}

int SectionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString SectionModel::dateCell(int row) const
{
    // One-shot and yearly sections format the full date with the patterns. Every other kind shows
    // its date field's stored text as it is.
    switch (m_section.kind().unicode()) {
    case u'O':
        return oneShotDateText(m_section.date(row, QStringLiteral("datefull")), m_patterns);
    case u'Y':
        return yearlyDateText(m_section.date(row, QStringLiteral("datefull")), m_patterns);
    default:
        break;
    }
    return m_section.text(row, fieldName(Date));
}

QVariant SectionModel::data(const QModelIndex& index, int role) const
{
    // A view may ask for rows past the end while it catches up; these get no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (role == Qt::TextAlignmentRole) {
        const bool centred =
            index.column() == From || index.column() == To || index.column() == Presenza;
        return int((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Date:
        return dateCell(row);
    case From:
    case To:
        return storedTimeText(m_section.text(row, fieldName(index.column())));
    case Description:
        return m_section.text(row, fieldName(index.column()));
    default:
        break;
    }
    // Presenza and unknown columns show an empty string.
    return QString();
}

QVariant SectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Date:
        return dateColumnTitle(m_section.kind());
    case From:
        return QStringLiteral("From");
    case To:
        return QStringLiteral("To");
    case Description:
        return QStringLiteral("Description");
    case Presenza:
        return QStringLiteral("Note");
    default:
        break;
    }
    return {};
}

// Starts each width from the field name and the caption, widens it for each trimmed cell, then
// sets the fixed columns. For example, if "00:00" measures 30 pixels the times get 42, and if it
// measures 40 they get 50.
std::vector<int> fitColumnWidths(const SectionModel& model,
                                 const std::function<int(const QString&)>& textWidth)
{
    std::vector<int> widths(SectionModel::ColumnCount);
    for (int column = 0; column < SectionModel::ColumnCount; ++column) {
        const QString caption = model.headerData(column, Qt::Horizontal).toString();
        widths[column] = std::max(textWidth(model.fieldName(column)), textWidth(caption)) + 10;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < SectionModel::ColumnCount; ++column) {
            const QString cell = model.index(row, column).data().toString().trimmed();
            widths[column] = std::max(widths[column], textWidth(cell) + 10);
        }
    }
    // 42 pixels hold a time in the designed font; a wider font needs more.
    const int timeWidth = std::max(42, textWidth(QStringLiteral("00:00")) + 10);
    widths[SectionModel::From] = timeWidth;
    widths[SectionModel::To] = timeWidth;
    widths[SectionModel::Presenza] = 42;
    // A day-of-month column gets 50 whatever its cells measured.
    if (model.fieldName(SectionModel::Date) == QLatin1String("dayofmonth"))
        widths[SectionModel::Date] = 50;
    return widths;
}

RowLook sectionRowLook(const GridTheme& theme, const GridColours& colours, unsigned sectionColour,
                       QChar kind, const QString& dayofweek, bool suspended, int recordNumber,
                       bool selected)
{
    // The background is chosen first: in the Coloratissime style a blend of the section colour
    // that depends on row parity; otherwise grey and white alternate, unless the current-section
    // colour equals the button face, which gives the window colour. Selection then replaces both.
    // The text colour is overridden in order, the suspended colour last, so it wins over the
    // one-shot codes.
    const bool odd = recordNumber % 2 != 0;
    RowLook look;
    if (theme.style == GridStyle::Coloratissime)
        look.background = blendTowardWhite(sectionColour, odd ? 80 : 70);
    else
        look.background = colours.currentSection != colours.buttonFace
                              ? (odd ? OddRowGrey : 0xFFFFFF)
                              : colours.window;
    look.text = theme.gridText;
    if (selected) {
        look.background = sectionColour;
        look.text = theme.titleText;
    }
    if (kind == QLatin1Char('O')) {
        if (dayofweek == DeleteAfterCode)
            look.text = theme.autoDelete;
        if (dayofweek == TormentCode)
            look.text = theme.dailyRepeat;
    }
    if (suspended)
        look.text = theme.suspended;
    return look;
}

} // namespace calendar
