/*
 * Runs the modal theme chooser. It shows the theme folders found under the themes folder as a
 * bracketed list, with a preview picture that double clicks switch between actual size and fitted.
 * Its buttons apply, import, delete, open, refresh or rebuild the default theme. Every selection
 * change goes through selectionChanged, which derives m_selected from the current item and, from
 * it, the enabled buttons, the preview and whether the Alarm.wav button shows. Each action reads
 * m_selected and resolves its folder again through selectedFolder, so a folder removed since the
 * last refresh is skipped. Applying stores the name and an optional alarm sound, reloads the
 * settings and only then hands the name to the apply hook.
 */
#include "tthemeform.h"

#include "platform/desktop.h"
#include "platform/prompter.h"
#include "shared/ui/dialogframe.h"
#include "store/settings.h"
#include "themes/themefolders.h"
#include "themes/themepaths.h"
#include "themes/themetext.h"
#include "themes/ui/themepicture.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace themes::ui {
namespace {

// Size the layout is drawn for; scaleDialog grows it by the settings' scale percentage.
const QSize Designed(560, 380);
const QString DownloadPage = QStringLiteral("https://www.corvandine.org/organizer/themes");

// Builds a push button with object name and tooltip. Auto-default is turned off, so Enter is left
// to the one button made default explicitly (Apply).
QPushButton* button(QWidget* parent, const QString& caption, const char* name,
                    const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Double clicks on the preview switch between actual size and fitting.
class DoubleClicks final : public QObject
{
public:
    DoubleClicks(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    // A double click runs the action and returns true, so the watched widget never receives it;
    // every other event passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

TThemeForm::TThemeForm(QString themesFolder, store::Settings& settings,
                       platform::Prompter& prompter, platform::Desktop& desktop, Hooks hooks,
                       unsigned frameColour, const QColor& titleColour, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_themesFolder(std::move(themesFolder)), m_settings(settings), m_prompter(prompter),
      m_desktop(desktop), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TThemeForm"));
    setModal(true);
    const QColor frame = QColor::fromRgb(frameColour);
    const QString current = m_hooks.currentName();
    setWindowTitle(QStringLiteral("Current Theme [") + current + u']');

    const shared::ui::DialogParts parts = shared::ui::dressDialog(this, frame, titleColour);
    QWidget* body = parts.body;

    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("ListBoxTemi"));
    m_count = new QLabel(body);
    m_count->setObjectName(QStringLiteral("Panel_TotFolders"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLabel(body);
    m_name->setObjectName(QStringLiteral("Panel_Theme_Name"));
    m_name->setFont(parts.title->font());

    m_preview = new QLabel(body);
    m_preview->setObjectName(QStringLiteral("ImagePreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_previewArea = new QScrollArea(body);
    m_previewArea->setObjectName(QStringLiteral("ScrollBoxPreview"));
    m_previewArea->setWidget(m_preview);
    m_previewArea->setAlignment(Qt::AlignCenter);
    m_previewArea->setToolTip(QStringLiteral("Anteprima - Doppio click per adattare"));
    // Filters go on both the picture label and the scroll area's viewport, so a double click
    // toggles the fit on the picture and on the margin around a smaller picture. Each filter
    // object is a child of the dialog and is destroyed with it.
    m_preview->installEventFilter(new DoubleClicks(this, [this] { togglePreviewFit(); }));
    m_previewArea->viewport()->installEventFilter(
        new DoubleClicks(this, [this] { togglePreviewFit(); }));
    m_noPreview = new QLabel(QStringLiteral("- Preview not available -"), body);
    m_noPreview->setObjectName(QStringLiteral("Label_NoPreview"));
    m_noPreview->setAlignment(Qt::AlignCenter);
    m_sound = button(body,
                     QStringLiteral("This graphic theme also has a default sound. Click here to "
                                    "listen."),
                     "SpeedButtonThemeSound");
    m_sound->setFlat(true);

    m_apply = button(body, QStringLiteral("Apply"), "SpeedButtonUse");
    m_apply->setDefault(true);
    auto* import = button(body, QStringLiteral("Import theme"), "SpeedButtonAddFolder");
    m_delete = button(body, QStringLiteral("Delete theme"), "SpeedButtonDelFolder");
    m_open = button(body, QStringLiteral("Open folder"), "SpeedButtonOpenFolder",
                    QStringLiteral("Open the folder of the theme selected"));
    auto* restore = button(body, QStringLiteral("Restore default"), "SpeedButton_RestoreDefault",
                           QStringLiteral("Allows you to rebuild the default theme"));
    auto* update = button(body, QStringLiteral("Update"), "SpeedButtonUpdateList",
                          QStringLiteral("Update theme list"));
    auto* download = button(body, QStringLiteral("Download more themes"), "SpeedButtonDownload");
    auto* hint = button(body, QStringLiteral("?"), "SpeedButtonHint", QStringLiteral("Hint"));
    auto* close = button(body, QStringLiteral("Close"), "SpeedButtonClose");

    auto* grid = new QGridLayout(body);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(m_count);
    // The list column spans both grid rows, so it runs beside the preview and the action row.
    grid->addLayout(listColumn, 0, 0, 2, 1);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(m_name);
    previewColumn->addWidget(m_previewArea, 1);
    previewColumn->addWidget(m_noPreview);
    previewColumn->addWidget(m_sound);
    grid->addLayout(previewColumn, 0, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {m_apply, import, m_delete, m_open, restore, update})
        actions->addWidget(b);
    grid->addLayout(actions, 1, 1);
    grid->setColumnStretch(1, 1);

    parts.buttons->addWidget(hint);
    parts.buttons->addWidget(download);
    parts.buttons->addStretch(1);
    parts.buttons->addWidget(close);

    connect(m_list, &QListWidget::currentRowChanged, this, &TThemeForm::selectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TThemeForm::applySelected);
    connect(m_apply, &QPushButton::clicked, this, &TThemeForm::applySelected);
    connect(import, &QPushButton::clicked, this, &TThemeForm::importTheme);
    connect(m_delete, &QPushButton::clicked, this, &TThemeForm::deleteSelected);
    connect(m_open, &QPushButton::clicked, this, &TThemeForm::openThemeFolder);
    connect(restore, &QPushButton::clicked, this, &TThemeForm::restoreDefault);
    connect(update, &QPushButton::clicked, this, &TThemeForm::refreshList);
    connect(m_sound, &QPushButton::clicked, this, &TThemeForm::playThemeSound);
    // The download page opens only after the user agrees.
    connect(download, &QPushButton::clicked, this, [this] {
        if (m_prompter.ask(QStringLiteral("Do you want to visit Corvandine Organizer website?")))
            m_desktop.openUrl(DownloadPage);
    });
    connect(hint, &QPushButton::clicked, this, [this] {
        m_prompter.tell(QStringLiteral("In this section you can choose the theme of the program."),
                        platform::Prompter::Kind::Information);
    });
    // Close rejects; accept is reached only through applySelected and restoreDefault, so the
    // caller can tell a change from a plain close.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    shared::ui::scaleDialog(this, Designed, settings.scalePercent());
    shared::ui::placeOverParent(this);

    // refreshList runs with nothing selected yet, then select picks the theme in use. A current
    // name missing from the list leaves no selection and an empty preview.
    refreshList();
    select(current);
}

void TThemeForm::refreshList()
{
    // Saved before the rebuild so the same theme is selected again when its folder is still
    // listed.
    const QString keep = m_selected;
    // Blocks currentRowChanged while the list is cleared and refilled, so selectionChanged does
    // not run on half-built lists.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Only real theme folders: a folder named "-dark" or a link out of the
    // themes folder never brings another folder into the list.
    const QStringList names = listThemes(m_themesFolder);
    for (const QString& name : names)
        m_list->addItem(u'[' + name + u']');
    // The trailing spaces keep the count off the right-aligned edge.
    m_count->setText(QString::number(names.size()) + QStringLiteral("   "));
    // These follow the list size only until select below runs selectionChanged, which sets them
    // again from the selection.
    m_delete->setEnabled(!names.isEmpty());
    m_open->setEnabled(!names.isEmpty());
    // Cleared so nothing stale stays in m_selected when the kept name is no longer listed.
    m_selected.clear();
    // The blocker is still active here, so only select's direct call to selectionChanged updates
    // the preview and buttons.
    select(keep);
}

void TThemeForm::select(const QString& name)
{
    const auto found = m_list->findItems(u'[' + name + u']', Qt::MatchExactly);
    // No match sets no current item, which selectionChanged turns into an empty selection.
    m_list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    // Called directly because setCurrentItem emits nothing when the row does not change, or while
    // refreshList blocks the list's signals.
    selectionChanged();
}

void TThemeForm::selectionChanged()
{
    const QListWidgetItem* item = m_list->currentItem();
    // Strips the brackets: "[Dark]" has 6 characters, and mid(1, 4) gives "Dark".
    m_selected = item ? item->text().mid(1, item->text().size() - 2) : QString();
    m_name->setText(m_selected);
    m_apply->setEnabled(!m_selected.isEmpty());
    // The default theme cannot be deleted from here; restoreDefault is the way to rebuild it.
    m_delete->setEnabled(!m_selected.isEmpty() && m_selected != DefaultThemeName);
    m_open->setEnabled(!m_selected.isEmpty());
    const QString folder = selectedFolder();
    // The preview is preview.bmp in the theme's folder; no folder or no file leaves a null image.
    const QString preview =
        folder.isEmpty() ? QString() : findInFolder(folder, QStringLiteral("preview.bmp"));
    m_previewPicture = preview.isEmpty() ? QImage() : readThemePicture(preview, nullptr);
    // Each new selection starts at actual size.
    m_previewFit = false;
    showPreview();
    m_noPreview->setVisible(m_previewPicture.isNull());
    // The sound button shows only when the theme's folder holds Alarm.wav.
    m_sound->setVisible(!folder.isEmpty() &&
                        !findInFolder(folder, QStringLiteral("Alarm.wav")).isEmpty());
}

QString TThemeForm::selectedFolder() const
{
    if (m_selected.isEmpty())
        return {};
    // themeFolder yields nothing for a name it rejects. The isDir test also drops a folder that
    // was deleted, or replaced by a file, since the list was read.
    const auto folder = themeFolder(m_themesFolder, m_selected);
    return folder && QFileInfo(*folder).isDir() ? *folder : QString();
}

void TThemeForm::showPreview()
{
    if (m_previewPicture.isNull()) {
        // Resizing the empty label to zero leaves the scroll area nothing to scroll.
        m_preview->clear();
        m_preview->resize(0, 0);
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(m_previewPicture);
    // Fitting scales to the viewport and keeps the aspect ratio: an 800×600 picture in a 400×400
    // viewport becomes 400×300.
    if (m_previewFit)
        pixmap = pixmap.scaled(m_previewArea->viewport()->size(), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    m_preview->setPixmap(pixmap);
    // The label takes the pixmap's size, so at actual size the scroll area can scroll over the
    // whole picture.
    m_preview->resize(pixmap.size());
}

void TThemeForm::togglePreviewFit()
{
    m_previewFit = !m_previewFit;
    showPreview();
}

void TThemeForm::applySelected()
{
    // Nothing happens when nothing is selected or its folder can no longer be resolved.
    if (m_selected.isEmpty() || selectedFolder().isEmpty())
        return;
    const QString name = m_selected;
    m_settings.writeThemeName(name);
    const QString sound = findInFolder(selectedFolder(), QStringLiteral("Alarm.wav"));
    // The question is asked only when the theme has a sound that is not already the alarm. Paths
    // are compared as QFileInfo, so two spellings of the same file do not ask again.
    if (!sound.isEmpty() && QFileInfo(m_settings.waveSound()) != QFileInfo(sound) &&
        m_prompter.ask(QStringLiteral("The theme you select contain an alarm sound,\nset this "
                                      "as a default alarm sound?"))) {
        // Only the wave sound changes; the other current options are saved back as they are.
        store::OptionValues options = m_settings.currentOptions();
        options.waveSound = sound;
        m_settings.saveOptions(options);
    }
    // Reloaded after both writes and before the hook, so the apply hook sees the stored values.
    m_settings.load();
    m_hooks.apply(name);
    accept();
}

void TThemeForm::importTheme()
{
    m_prompter.tell(QStringLiteral("Select the folder that contains the new theme."),
                    platform::Prompter::Kind::Information);
    // An empty result means the picker was cancelled.
    const QString source = m_prompter.folderName(QStringLiteral("Import theme"), QDir::homePath());
    if (source.isEmpty())
        return;
    // checkImport yields either a plan or a refusal message; a refusal stops before anything is
    // copied.
    const ImportCheck check = checkImport(m_themesFolder, source);
    if (!check.plan) {
        m_prompter.tell(check.refusal, platform::Prompter::Kind::Warning);
        return;
    }
    const ImportPlan& plan = *check.plan;
    if (plan.exists &&
        !m_prompter.ask(QStringLiteral("Overwrite \"") + plan.name + QStringLiteral("\"?")))
        return;
    // Each file that could not be copied gets its own warning, and the success message still
    // follows.
    for (const QString& file : themes::importTheme(plan, source))
        m_prompter.tell(QStringLiteral("I can not copy: ") + file,
                        platform::Prompter::Kind::Warning);
    m_prompter.tell(QStringLiteral("Theme \"") + plan.name +
                        QStringLiteral("\" has been imported!"),
                    platform::Prompter::Kind::Information);
    // refreshList keeps the current selection and adds the imported theme to the list.
    refreshList();
}

void TThemeForm::deleteSelected()
{
    if (m_selected.isEmpty())
        return;
    // deleteRefusal gets the theme in use as well as the selection; any refusal text stops here as
    // a warning.
    if (const auto refusal = deleteRefusal(m_themesFolder, m_selected, m_hooks.currentName())) {
        m_prompter.tell(*refusal, platform::Prompter::Kind::Warning);
        return;
    }
    // The folder is shown with a trailing separator, in the platform's native form.
    const QString shown =
        QDir::toNativeSeparators(QDir(m_themesFolder).filePath(m_selected) + u'/');
    if (!m_prompter.ask(QStringLiteral("Delete folder \"") + shown + QStringLiteral("\"?")))
        return;
    // A partial delete is reported, but the list is still refreshed, since part of the folder may
    // already be gone.
    if (!deleteTheme(m_themesFolder, m_selected))
        m_prompter.tell(QStringLiteral("I can not delete every file of \"") + shown +
                            QStringLiteral("\"."),
                        platform::Prompter::Kind::Warning);
    // Cleared first so refreshList does not reselect the deleted name; the theme in use is
    // selected afterwards.
    m_selected.clear();
    refreshList();
    select(m_hooks.currentName());
}

void TThemeForm::restoreDefault()
{
    if (!m_prompter.ask(QStringLiteral("Restore default theme?\r(restart needed)")))
        return;
    // The default theme folder is deleted, then the end-program hook runs, and the dialog accepts
    // after the hook returns.
    deleteTheme(m_themesFolder, DefaultThemeName);
    m_hooks.endProgram();
    accept();
}

void TThemeForm::playThemeSound()
{
    // Looked up again at click time, because Alarm.wav may have been moved or deleted since the
    // button was shown.
    const QString folder = selectedFolder();
    const QString sound =
        folder.isEmpty() ? QString() : findInFolder(folder, QStringLiteral("Alarm.wav"));
    if (sound.isEmpty()) {
        // The warning names the path the file was expected at, built from the selected name.
        m_prompter.tell(QStringLiteral("File \"") +
                            QDir::toNativeSeparators(QDir(m_themesFolder).filePath(m_selected) +
                                                     QStringLiteral("/Alarm.wav")) +
                            QStringLiteral("\" has been deleted or moved!"),
                        platform::Prompter::Kind::Warning);
        return;
    }
    m_hooks.playSound(sound);
}

void TThemeForm::openThemeFolder()
{
    // Nothing opens when the selected folder cannot be resolved.
    if (const QString folder = selectedFolder(); !folder.isEmpty())
        m_desktop.openPath(folder);
}

} // namespace themes::ui
