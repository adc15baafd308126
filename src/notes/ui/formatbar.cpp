/*
 * Builds and runs the editor's format bar: a font list, a size box, two colour swatch buttons, a
 * character-set menu and a Save button. showStored loads the settings into the members and the
 * controls, then applyToEditor pushes font and colours onto the editor. A user change goes through
 * changed, which repaints the editor and enables Save, unless m_quiet is set. A character-set
 * choice only updates the charset button and enables Save. save writes all five values back in one
 * call and disables itself until the next change.
 */
#include "formatbar.h"

#include "notes/notefile.h"
#include "platform/prompter.h"
#include "store/settings.h"
#include "themes/colourtext.h"

#include <QActionGroup>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace notes::ui {
namespace {

// Every button gets its object name, hint and caption from plain ASCII text, and is drawn flat
// until hovered.
QToolButton* panelButton(QWidget* parent, const char* name, const char* hint, const char* text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(hint));
    button->setText(QLatin1String(text));
    button->setAutoRaise(true);
    return button;
}

QString swatchStyle(unsigned rgb)
{
    // Settings colours are 0xRRGGBB, so the alpha byte is forced to opaque. The caption ink
    // contrasts with the swatch: navy 0x000080 has lightness 64 and gets white ink, while 0xFFFFE0
    // has 239 and gets black.
    const QColor colour = QColor::fromRgb(QRgb(0xFF000000u | rgb));
    const QColor ink = colour.lightness() < 128 ? Qt::white : Qt::black;
    return QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #808080; "
                          "padding: 1px 6px; }")
        .arg(colour.name(), ink.name());
}

} // namespace

const std::vector<FormatBar::Charset>& FormatBar::charsets()
{
    // The order here is the menu's order. Each number is what showStored reads and save writes,
    // and the names are trimmed before the button shows them.
    static const std::vector<Charset> list{
        {"ANSI", 0},
        {"DEFAULT", 1},
        {"SYMBOL", 2},
        {"MAC", 77},
        {"Korean (Wansung)", 129},
        {"Japanese shift-jis", 128},
        {"Chinese (Simplified)", 134},
        {"Chinese (Traditional) ", 136},
        {"Korean (Johab)", 130},
        {"Turkish", 162},
        {"Greek", 161},
        {"Vietnamese", 163},
        {"Arabic", 178},
        {"Hebrew", 177},
        {"Baltic", 186},
        {"Cyrillic", 204},
        {"EASTEUROPE", 238},
        {"Thai", 222},
        {"OEM", 255},
    };
    return list;
}

FormatBar::FormatBar(store::Settings& settings, platform::Prompter& prompter,
                     QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_prompter(prompter), m_editor(editor)
{
    setObjectName(QStringLiteral("Panel_Format"));
    m_fonts = new QFontComboBox(this);
    m_fonts->setObjectName(QStringLiteral("ComboBox_Fonts"));
    m_fonts->setToolTip(QStringLiteral("Fonts"));
    m_fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fonts->setMinimumContentsLength(10);
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("SpinEdit_Size"));
    m_size->setToolTip(QStringLiteral("Size"));
    // The same 8 to 72 range that showStored clamps the stored size to.
    m_size->setRange(8, 72);
    m_fontColour = panelButton(this, "Panel_Font_Color", "Font color", "Text");
    m_pageColourButton = panelButton(this, "Panel_Editor_Color", "Page color", "Page");
    m_charsetButton = panelButton(this, "Panel_CharSet", "Charset", "ANSI");
    m_save = panelButton(this, "SpeedButton_Aggiorna_Editor_Setup", "Save", "Save");
    // Nothing differs from the stored settings yet.
    m_save->setEnabled(false);

    m_charsetMenu = new QMenu(this);
    m_charsetMenu->setObjectName(QStringLiteral("PopupMenu_CharSet"));
    // The group is exclusive, so checking one character set unchecks the one before it.
    m_charsetGroup = new QActionGroup(this);
    for (const Charset& entry : charsets()) {
        QAction* action = m_charsetMenu->addAction(QLatin1String(entry.name));
        action->setCheckable(true);
        action->setData(entry.number);
        m_charsetGroup->addAction(action);
    }

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto* font = new QHBoxLayout;
    font->setSpacing(3);
    font->addWidget(m_fonts, 1);
    font->addWidget(m_size);
    rows->addLayout(font);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    rows->addLayout(row);
    row->addWidget(m_fontColour);
    row->addWidget(m_pageColourButton);
    row->addWidget(m_charsetButton);
    row->addStretch(1);
    row->addWidget(m_save);

    // Only the user's choice counts: the list may settle on a face of its own
    // when the stored one is not installed.
    connect(m_fonts, &QFontComboBox::activated, this, [this] {
        m_fontName = m_fonts->currentFont().family();
        changed();
    });
    // Signals from the size box are blocked while showStored fills it, so only the user's changes
    // reach changed.
    connect(m_size, &QSpinBox::valueChanged, this, &FormatBar::changed);
    connect(m_fontColour, &QToolButton::clicked, this, [this] { chooseColour(true); });
    connect(m_pageColourButton, &QToolButton::clicked, this, [this] { chooseColour(false); });
    // Opening the menu changes nothing: only another character set is
    // something to save, and the button then names it and what it does.
    connect(m_charsetButton, &QToolButton::clicked, this, [this] {
        m_charsetMenu->popup(m_charsetButton->mapToGlobal(QPoint(0, m_charsetButton->height())));
    });
    connect(m_charsetGroup, &QActionGroup::triggered, this, [this](QAction* action) {
        const int chosen = action->data().toInt();
        if (chosen == m_charset)
            return;
        m_charset = chosen;
        showCharset();
        m_save->setEnabled(true);
    });
    connect(m_save, &QToolButton::clicked, this, &FormatBar::save);
}

void FormatBar::showStored()
{
    // m_quiet keeps changed from enabling Save while the stored values are loaded. The blockers
    // also stop the font and size signals.
    m_quiet = true;
    {
        const QSignalBlocker fonts(m_fonts);
        const QSignalBlocker size(m_size);
        m_fontName = m_settings.fontName();
        m_fonts->setCurrentFont(QFont(m_fontName));
        m_size->setValue(std::clamp(m_settings.fontSize(), 8, 72));
    }
    // An unreadable stored colour falls back to black text on a white page.
    m_textColour = themes::parseColourText(m_settings.fontColour()).value_or(0x000000);
    m_pageColour = themes::parseColourText(m_settings.backColour()).value_or(0xFFFFFF);
    // The stored number is kept whatever it is; the menu marks it when it
    // offers it.
    m_charset = m_settings.charset();
    showCharset();
    m_quiet = false;
    // The editor is updated once, after every member holds its stored value.
    applyToEditor();
    m_save->setEnabled(false);
}

void FormatBar::showCharset()
{
    // A stored number the menu does not offer shows as its digits, and no action is checked. For
    // example, 999 shows "999".
    QString name = QString::number(m_charset);
    for (QAction* action : m_charsetGroup->actions()) {
        const bool mine = action->data().toInt() == m_charset;
        action->setChecked(mine);
        if (mine)
            name = action->text().trimmed();
    }
    // The character set shows nowhere in the editor's text: what it changes
    // is how an imported file that is not UTF-8 is read, so the button says so.
    m_charsetButton->setText(name);
    m_charsetButton->setToolTip(QStringLiteral("Charset: ") + name +
                                QStringLiteral(". Imported files that are not UTF-8 are read "
                                               "with code page ") +
                                QString::number(notes::codePageOf(m_charset)) +
                                QStringLiteral("."));
}

void FormatBar::changed()
{
    // The only guard that separates loading from editing.
    if (m_quiet)
        return;
    applyToEditor();
    m_save->setEnabled(true);
}

void FormatBar::applyToEditor()
{
    // The stored font name may be one this desktop lacks; the editor keeps
    // the name and the system picks the nearest face.
    QFont font(m_fontName);
    font.setPointSize(m_size->value());
    // When the family is missing, the fallback leans to a fixed-pitch face.
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    m_editor->setFont(font);
    QPalette pal = m_editor->palette();
    // The colours are made opaque as in swatchStyle, and the swatches are repainted to match.
    pal.setColor(QPalette::Text, QColor::fromRgb(QRgb(0xFF000000u | m_textColour)));
    pal.setColor(QPalette::Base, QColor::fromRgb(QRgb(0xFF000000u | m_pageColour)));
    m_editor->setPalette(pal);
    showColours();
}

void FormatBar::showColours()
{
    m_fontColour->setStyleSheet(swatchStyle(m_textColour));
    m_pageColourButton->setStyleSheet(swatchStyle(m_pageColour));
}

void FormatBar::chooseColour(bool text)
{
    // A reference to whichever member the button edits, so one body serves both buttons.
    unsigned& colour = text ? m_textColour : m_pageColour;
    const std::optional<unsigned> chosen = m_prompter.colour(colour);
    // A cancelled choice leaves the colour, the editor and Save untouched.
    if (!chosen)
        return;
    // Only the RGB bytes are kept, the form settings and swatchStyle expect.
    colour = *chosen & 0xFFFFFF;
    changed();
}

void FormatBar::save()
{
    // The charset is saved with the appearance, even when only the character set was changed.
    m_settings.saveEditorSettings(m_fontName, themes::colourText(m_textColour),
                                  m_size->value(), m_charset, themes::colourText(m_pageColour));
    m_save->setEnabled(false);
}

} // namespace notes::ui
