#include "app/file_chooser_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "app/interface_font.h"
#include "app/main_window.h"
#include "app/qt_platform.h"

namespace tabulo {

namespace {

// Places a child at its design place in twips.
void place(QWidget* widget, const PixelScale& scale, int left, int top, int width, int height)
{
    widget->setGeometry(scale.toPixelsX(left), scale.toPixelsY(top), scale.toPixelsX(width), scale.toPixelsY(height));
}

// Directory paths ride on the items as the system's bytes: a QString would
// turn a name that is not UTF-8 into another name.
QByteArray pathData(const std::string& path)
{
    return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

FileChooserWindow::FileChooserWindow(MainWindow& main) : QDialog(&main), m_main(main)
{
    setObjectName(QStringLiteral("formFile"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(toQString(kChooserCaptionDesign));
    setFont(InterfaceFont());

    const PixelScale& scale = main.scale();
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    place(m_drives, scale, 0, 0, 1935, 390);
    m_directories = new QListWidget(this);
    m_directories->setObjectName(QStringLiteral("Dir1"));
    place(m_directories, scale, 0, 480, 1935, 930);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text4"));
    m_name->setText(toQString(kDefaultFilePattern));
    place(m_name, scale, 2040, 0, 1935, 405);
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("File1"));
    place(m_fileList, scale, 2040, 360, 1935, 1110);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1(0)"));
    place(m_ok, scale, 0, 1560, 975, 375);
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("Command1(1)"));
    place(m_cancel, scale, 1080, 1560, 975, 375);
    // The name box is the first stop; Enter there must not press OK by
    // itself, as a dialog's default button would.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    setFixedSize(scale.toPixelsX(4095), scale.toPixelsY(2085));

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
        m_clickedName = item->text();
        const std::u32string name = fromQString(m_clickedName);
        step([this, name] { OnChooserFileClicked(m_chooser, name); });
    });
    // As in any file list: a double-click or Enter on a name is that name
    // clicked and then OK.
    connect(m_fileList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openListed(item->text()); });
    m_fileList->viewport()->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const FileMode mode = m_main.state().FileMode;
        step([this, mode] {
            OnChooserOk(m_main.state(), m_chooser, m_files, m_main.messages());
            if (!m_chooser.isOpen)
                emit completed(mode);
        });
        // A file opened changes the worksheet; a file saved its current cell.
        m_main.refresh();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { step([this] { OnChooserCancel(m_chooser); }); });
}

void FileChooserWindow::openFor(FileMode mode)
{
    m_main.runGuarded([this, mode] { OnFileMenu(m_main.state(), m_chooser, mode, m_browser, m_currentDirectory); });
    if (!m_chooser.isOpen) {
        close();
        return;
    }
    refill();
    const PixelScale& scale = m_main.scale();
    if (!isVisible())
        move(m_main.geometry().topLeft() + QPoint(scale.toPixelsX(2655), scale.toPixelsY(1815)));
    show();
    raise();
    activateWindow();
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
    if (watched == m_fileList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Only while the name box still holds what the click put there.
        if (!m_fileList->itemAt(at) && !m_clickedName.isEmpty() && toQString(m_chooser.nameBox) == m_clickedName) {
            openListed(m_clickedName);
            return true;
        }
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
    m_main.runGuarded(operation);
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
    setWindowTitle(toQString(FileChooserCaption(m_main.state().FileMode)));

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
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + toQString(DirectoryLabel(directory)));
        item->setData(Qt::UserRole, pathData(directory));
        m_directories->addItem(item);
        shown = item;
        ++depth;
    }
    for (const ListedName& name : m_chooser.subdirectories) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + toQString(name.shown));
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
}

}  // namespace tabulo
