#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class QWidget;

namespace themes::ui {

// Input fields that show where typing goes: while one has the focus its
// background is the current section colour and its text the tab text colour;
// when it loses the focus it is white with black text again. One filter
// serves every field it watches.
class FocusColour final : public QObject
{
    Q_OBJECT
public:
    FocusColour(std::function<QColor()> background, std::function<QColor()> text,
                QObject* parent = nullptr);
    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QColor()> m_background;
    std::function<QColor()> m_text;
};

} // namespace themes::ui
