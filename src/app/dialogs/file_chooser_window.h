#pragma once

#include <functional>

#include "app/dialogs/design_dialog.h"

#include "exchange/file_chooser.h"
#include "exchange/file_system.h"
#include "worksheet/platform.h"

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tabulo {

class MainWindow;

// formFile: the drive list Drive1, the directory list Dir1, the name box
// Text4, the file list File1, the buttons Command1(0) "OK" and
// Command1(1) "ｷｬﾝｾﾙ", and under the file list an encoding box: Combo1 with
// the save's encodings in save mode, Combo2 with 自動判別 and the
// encodings to read in open mode. Every widget event calls one function of the core's
// FileChooser and the widgets are then filled again from it; the window
// closes (and deletes itself) when the chooser is no longer open.
class FileChooserWindow final : public DesignDialog {
    Q_OBJECT
public:
    explicit FileChooserWindow(MainWindow& main);

    // mnFile(mode): opens the chooser, or brings the open one forward with
    // the caption of the new mode.
    void openFor(tabulo::FileMode mode);

    const FileChooser& chooser() const { return m_chooser; }

signals:
    // OK opened or saved a file; the chooser closes next.
    void completed(tabulo::FileMode mode);
    // The chooser closed, after OK or without.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    // Runs one core step guarded, then shows its result or closes.
    void step(const std::function<void()>& operation);
    void directoryActivated(QListWidgetItem* item);
    // A name clicked and then OK, in one go.
    void openListed(const QString& name);

    MainWindow& m_main;
    FileChooser m_chooser;
    LocalFileBrowser m_browser;
    ProcessDirectory m_currentDirectory;

    QComboBox* m_drives = nullptr;
    QListWidget* m_directories = nullptr;
    QLineEdit* m_name = nullptr;
    QListWidget* m_fileList = nullptr;
    QComboBox* m_encoding = nullptr;
    QComboBox* m_openEncoding = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // The name under the last press in File1, empty when it hit none. The
    // click that follows narrows the list down to that name, building its
    // items anew, so the double-click event that ends a double-click finds
    // another item under the mouse, or none: the name pressed is what the
    // user double-clicked.
    QString m_pressedName;
};

}  // namespace tabulo
