#include "app/dialogs/file_chooser_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"

namespace tabulo {

namespace {

// Where it first opens, from the main window's top-left corner.
constexpr int kLeftOfMain = 2655;
constexpr int kBelowMain = 1815;

// Directory paths ride on the items as the system's bytes: a QString would
// turn a name that is not UTF-8 into another name.
QByteArray pathData(const std::string& path)
{
    return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

FileChooserWindow::FileChooserWindow(MainWindow& main)
    : DesignDialog(&main, main.scale(), QStringLiteral("formFile"), toQString(kChooserCaptionDesign), {4095, 2085}),
      m_main(main)
{
    m_drives = addControl<QComboBox>(QStringLiteral("Drive1"), {0, 0, 1935, 390});
    m_directories = addControl<QListWidget>(QStringLiteral("Dir1"), {0, 480, 1935, 930});
    m_directories->setAccessibleName(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ"));
    m_name = addField(QStringLiteral("Text4"), {2040, 0, 1935, 405}, QStringLiteral("ﾌｧｲﾙ名"));
    m_name->setText(toQString(kDefaultFilePattern));
    m_fileList = addControl<QListWidget>(QStringLiteral("File1"), {2040, 360, 1935, 1110});
    m_fileList->setAccessibleName(QStringLiteral("ﾌｧｲﾙ"));
    m_ok = addDefaultButton(QStringLiteral("Command1(0)"), QStringLiteral("OK"), {0, 1560, 975, 375});
    m_cancel = addButton(QStringLiteral("Command1(1)"), QStringLiteral("ｷｬﾝｾﾙ"), {1080, 1560, 975, 375});
    // The save's encoding, in the free corner under the file list: in the
    // buttons' row, as far from ｷｬﾝｾﾙ as OK is, and ending with the file list.
    // A caption beside it would squeeze "UTF-8 (BOM)" out of the box, so the
    // caption is its tip.
    m_encoding = addControl<QComboBox>(QStringLiteral("Combo1"), {2160, 1560, 1815, 375});
    for (const SaveEncodingChoice& choice : kSaveEncodingChoices)
        m_encoding->addItem(toQString(choice.caption));
    // Opening reads in the encoding of its own box in the same place: each
    // mode keeps its own list and its own choice, and only one box shows.
    m_openEncoding = addControl<QComboBox>(QStringLiteral("Combo2"), {2160, 1560, 1815, 375});
    for (const OpenEncodingChoice& choice : kOpenEncodingChoices)
        m_openEncoding->addItem(toQString(choice.caption));
    for (QComboBox* box : {m_encoding, m_openEncoding}) {
        box->setToolTip(QStringLiteral("文字ｺｰﾄﾞ"));
        box->setAccessibleName(QStringLiteral("文字ｺｰﾄﾞ"));
    }
    // Tab goes from the file list to the box below it, then to the buttons;
    // the hidden box is passed over.
    setTabOrder(m_fileList, m_encoding);
    setTabOrder(m_encoding, m_openEncoding);
    setTabOrder(m_openEncoding, m_ok);

    // Only the user's own changes are events: filling the widgets from the
    // chooser emits none of these signals.
    connect(m_drives, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(m_chooser.drives.size()))
            return;
        const std::string drive = m_chooser.drives[static_cast<std::size_t>(index)];
        step([this, drive] {
            OnChooserDriveChanged(m_chooser, drive, m_browser, m_currentDirectory, m_main.messages());
        });
    });
    connect(m_directories, &QListWidget::itemActivated, this, &FileChooserWindow::directoryActivated);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        step([this, text] { OnChooserNameChanged(m_chooser, fromQString(text)); });
    });
    connect(m_fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const std::u32string name = fromQString(item->text());
        step([this, name] { OnChooserFileClicked(m_chooser, name); });
    });
    // As in any file list: a double-click or Enter on a name is that name
    // clicked and then OK. Qt's own double-click needs the item pressed
    // first to be still there, which the click's narrowing has replaced; the
    // event filter takes the double-click instead.
    connect(m_fileList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openListed(item->text()); });
    m_fileList->viewport()->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const FileMode mode = m_main.state().file.FileMode;
        ChooserOkOutcome outcome = ChooserOkOutcome::StaysOpen;
        step([this, mode, &outcome] {
            outcome = OnChooserOk(m_main.state(), m_chooser, m_main.files(), m_browser, m_currentDirectory,
                                  m_main.messages(), [this] { m_main.fileChooserWillRead(); });
            if (!m_chooser.isOpen)
                emit completed(mode);
        });
        if (outcome == ChooserOkOutcome::NameToEdit) {
            // Back from the question to the name, ready to be typed over.
            activateWindow();
            m_name->setFocus(Qt::OtherFocusReason);
            m_name->selectAll();
        }
        // A file opened changes the worksheet; a file saved its current cell.
        m_main.refresh();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { step([this] { OnChooserCancel(m_chooser); }); });
    connect(m_encoding, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(kSaveEncodingChoices.size()))
            return;
        const SaveEncoding encoding = kSaveEncodingChoices[static_cast<std::size_t>(index)].encoding;
        step([this, encoding] { OnChooserEncodingChanged(m_chooser, encoding); });
    });
    connect(m_openEncoding, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(kOpenEncodingChoices.size()))
            return;
        const OpenEncoding encoding = kOpenEncodingChoices[static_cast<std::size_t>(index)].encoding;
        step([this, encoding] { OnChooserEncodingChanged(m_chooser, encoding); });
    });
}

void FileChooserWindow::openFor(FileMode mode)
{
    m_main.operate([this, mode] { OnFileMenu(m_main.state().file, m_chooser, mode, m_browser, m_currentDirectory); });
    if (!m_chooser.isOpen) {
        close();
        return;
    }
    refill();
    if (!isVisible())
        moveFrom(m_main.geometry().topLeft(), kLeftOfMain, kBelowMain);
    bringToFront();
}

void FileChooserWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the frame is Cancel.
    OnChooserCancel(m_chooser);
    QDialog::closeEvent(event);
    emit closed();
}

bool FileChooserWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (watched != m_fileList->viewport() || (!press && !doubleClick))
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    if (press) {
        const QListWidgetItem* item = m_fileList->itemAt(mouse->position().toPoint());
        m_pressedName = item != nullptr ? item->text() : QString();
        return QDialog::eventFilter(watched, event);
    }
    // A real double-click brings no second press: the first one chose the
    // name. Only while the name box still holds what its click put there.
    const QString name = std::exchange(m_pressedName, QString());
    if (!name.isEmpty() && toQString(m_chooser.nameBox) == name) {
        openListed(name);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooserWindow::openListed(const QString& name)
{
    const std::u32string typed = fromQString(name);
    step([this, typed] { OnChooserFileClicked(m_chooser, typed); });
    if (m_chooser.isOpen)
        m_ok->click();
}

void FileChooserWindow::step(const std::function<void()>& operation)
{
    m_main.operate(operation);
    if (!m_chooser.isOpen) {
        close();
        return;
    }
    refill();
}

void FileChooserWindow::directoryActivated(QListWidgetItem* item)
{
    const std::string directory = item->data(Qt::UserRole).toByteArray().toStdString();
    step([this, directory] {
        OnChooserDirectoryChanged(m_chooser, directory, m_browser, m_currentDirectory, m_main.messages());
    });
}

void FileChooserWindow::refill()
{
    setWindowTitle(toQString(FileChooserCaption(m_main.state().file.FileMode)));

    m_drives->clear();
    for (const std::string& drive : m_chooser.drives)
        m_drives->addItem(QString::fromStdString(drive));
    m_drives->setCurrentText(QString::fromStdString(m_chooser.drive));

    // The chain from the root down, indented by depth, with the directory
    // shown selected; its subdirectories one step further in.
    m_directories->clear();
    int depth = 0;
    QListWidgetItem* shown = nullptr;
    for (const std::string& directory : m_chooser.directoryChain) {
        auto* item =
            new QListWidgetItem(QString(qsizetype{depth} * 2, QLatin1Char(' ')) + toQString(DirectoryLabel(directory)));
        item->setData(Qt::UserRole, pathData(directory));
        m_directories->addItem(item);
        shown = item;
        ++depth;
    }
    for (const ListedName& name : m_chooser.subdirectories) {
        auto* item = new QListWidgetItem(QString(qsizetype{depth} * 2, QLatin1Char(' ')) + toQString(name.shown));
        item->setData(Qt::UserRole, pathData(JoinPath(m_chooser.directory, name.bytes)));
        m_directories->addItem(item);
    }
    if (shown != nullptr)
        m_directories->setCurrentItem(shown);

    // Rewriting the same text would move the cursor while the user types.
    const QString name = toQString(m_chooser.nameBox);
    if (m_name->text() != name)
        m_name->setText(name);

    m_fileList->clear();
    for (const std::u32string& file : m_chooser.files)
        m_fileList->addItem(toQString(file));

    m_encoding->setVisible(m_main.state().file.FileMode == FileMode::Save);
    const auto* const choice =
        std::ranges::find(kSaveEncodingChoices, m_chooser.saveEncoding, &SaveEncodingChoice::encoding);
    m_encoding->setCurrentIndex(static_cast<int>(choice - kSaveEncodingChoices.begin()));
    m_openEncoding->setVisible(m_main.state().file.FileMode == FileMode::Open);
    const auto* const openChoice =
        std::ranges::find(kOpenEncodingChoices, m_chooser.openEncoding, &OpenEncodingChoice::encoding);
    m_openEncoding->setCurrentIndex(static_cast<int>(openChoice - kOpenEncodingChoices.begin()));
}

}  // namespace tabulo
