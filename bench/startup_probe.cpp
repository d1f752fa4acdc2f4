// The editor as it starts, ending as soon as its worksheet has been painted
// once: what startup_ratio.sh measures.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/desktop/application.h"
#include "app/grid/cell_grid_widget.h"
#include "app/window/main_window.h"

namespace {

class EndAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_ending) {
            m_ending = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool m_ending = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return tabulo::RunTabulo(application, {}, [](tabulo::MainWindow& window) {
        QWidget* viewport = window.grid().viewport();
        viewport->installEventFilter(new EndAfterFirstPaint(viewport));
    });
}
