// The yardstick of start-up: a bare Qt main window built the same way (the
// same fonts, Qt's Japanese texts, a menu bar), ending after its first paint.
#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QTranslator>

namespace {

class Canvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("┌─┐ 罫線"));
        if (!m_ending) {
            m_ending = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
    }

private:
    bool m_ending = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QMainWindow window;
    QFont windowFont(QStringLiteral("IPAPGothic"));
    windowFont.setPointSize(9);
    window.setFont(windowFont);
    window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    window.setCentralWidget(new Canvas(&window));
    window.resize(563, 434);
    window.show();
    return QApplication::exec();
}
