#pragma once

#include "themes/themefiles.h"

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;

namespace platform {
class Prompter;
}
namespace shared {
struct AppState;
}
namespace store {
class Settings;
}

namespace themes::ui {

// The Options sub-tab "Colori e Font": a panel per section showing its
// colour, "Apri", "Salva" and "Base" for colour lists and the built-in
// colours, the grid style list and the theme's name. A chosen colour is
// written to the settings row at once and the row is read back, so every
// section repaints from what was stored.
class SectionColourPanel final : public QWidget
{
    Q_OBJECT
public:
    // The list dialogs start in the program's "colors" folder, or else in
    // the archive folder (saving) or on the desktop (opening).
    SectionColourPanel(store::Settings& settings, platform::Prompter& prompter,
                       const shared::AppState& state, QWidget* parent = nullptr);

    // A click on a panel or its button: the colour dialog, then store.
    void chooseColour(int section);
    // "Base": the built-in colours, after asking.
    void restoreDefaults();
    // "Salva" and "Apri": the nine colours to and from a "*.clr" file.
    void saveList();
    void openList();

    QComboBox* styleList() const { return m_style; }
    // Read-only access changes nothing here.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The tab text colour the panels' captions are drawn in.
    void setCaptionColour(const QColor& colour);

signals:
    // The colours were stored (section -1: all of them); the window applies
    // them and puts the focus back on the options.
    void coloursChanged(int section);
    // The user picked a grid style (0 to 2, the order of the list).
    void gridStyleChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColours();
    void store(const SectionColours& colours, int section);
    SectionColours current() const;

    store::Settings& m_settings;
    platform::Prompter& m_prompter;
    const shared::AppState& m_state;
    std::array<QFrame*, SectionCount> m_panels{};
    std::array<QLabel*, SectionCount> m_captions{};
    QComboBox* m_style = nullptr;
    bool m_readOnly = false;
};

} // namespace themes::ui
