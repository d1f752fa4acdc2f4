/*
 * Builds the two option dialogs shown before page output and picture output. A shared setup names
 * each dialog, gives it the interface font and makes it window-modal and self-deleting. Radio
 * buttons and the check box get an event filter that makes their access key act at once. A shared
 * button row connects OK to accept and ｷｬﾝｾﾙ to reject. Each constructor checks the choices it is
 * given, and options() reads the checked buttons back once the dialog is accepted.
 */
#include "app/output/output_dialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window/interface_font.h"

namespace tabulo {

namespace {

// An access key chooses its radio button or turns its check box at once.
// Qt animates the click and changes the button a tenth of a second later,
// so an Enter typed right after the access key would go on without it.
class ChooseAtOnce final : public QObject {
public:
    using QObject::QObject;

protected:
    // The filter watches only the button it is installed on; any event other than a shortcut goes
    // on to the button untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || event->type() != QEvent::Shortcut)
            return false;
        // Focus moves as it would on a click, and returning true keeps Qt from also starting its
        // own delayed, animated click.
        button->setFocus(Qt::ShortcutFocusReason);
        // A radio button is only ever checked, so pressing its key twice leaves it chosen; the
        // check box flips each time its key is pressed.
        if (qobject_cast<QRadioButton*>(button))
            button->setChecked(true);
        else
            button->toggle();
        return true;
    }
};

void setUpDialog(QDialog& dialog, const QString& name, const QString& caption)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    dialog.setFont(InterfaceFont());
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal blocks input only to the parent's window, not to the whole application.
    dialog.setWindowModality(Qt::WindowModal);
}

QRadioButton* addRadio(QWidget& box, QLayout& layout, const QString& name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, &box);
    radio->setObjectName(name);
    // The filter is parented to the radio button, so it is deleted together with it.
    radio->installEventFilter(new ChooseAtOnce(radio));
    layout.addWidget(radio);
    return radio;
}

// OK and ｷｬﾝｾﾙ at the bottom right. OK is the default button, so that
// Enter on a choice goes on; a focused ｷｬﾝｾﾙ takes Enter itself.
void addButtons(QDialog& dialog, QVBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Set after both buttons exist, so that the dialog opens with OK holding the focus rather than
    // the first radio button.
    ok->setFocus();
}

}  // namespace

PageOptionsDialog::PageOptionsDialog(QWidget* parent, const PageOptions& options) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("formPageOptions"), QStringLiteral("印刷の設定"));
    auto* layout = new QVBoxLayout(this);
    auto* size = new QGroupBox(QStringLiteral("大きさ"), this);
    auto* sizeLayout = new QVBoxLayout(size);
    m_actual = addRadio(*size, *sizeLayout, QStringLiteral("optActual"), QStringLiteral("100 % (&A)"));
    // The next line checks the 100 % button only for PageFit::Actual; any other fit checks this
    // one.
    m_fitWidth = addRadio(*size, *sizeLayout, QStringLiteral("optFitWidth"), QStringLiteral("用紙の幅に合わせる (&W)"));
    (options.fit == PageFit::Actual ? m_actual : m_fitWidth)->setChecked(true);
    layout->addWidget(size);
    m_headerFooter = new QCheckBox(QStringLiteral("ﾌｧｲﾙ名とﾍﾟｰｼﾞ番号を付ける (&H)"), this);
    m_headerFooter->setObjectName(QStringLiteral("chkHeaderFooter"));
    m_headerFooter->installEventFilter(new ChooseAtOnce(m_headerFooter));
    m_headerFooter->setChecked(options.headerFooter);
    layout->addWidget(m_headerFooter);
    addButtons(*this, *layout);
}

PageOptions PageOptionsDialog::options() const
{
    return {m_actual->isChecked() ? PageFit::Actual : PageFit::FitWidth, m_headerFooter->isChecked()};
}

ImageOptionsDialog::ImageOptionsDialog(QWidget* parent, const ImageOptions& options) : QDialog(parent)
{
    setUpDialog(*this, QStringLiteral("formImageOptions"), QStringLiteral("画像の設定"));
    auto* layout = new QVBoxLayout(this);
    auto* factor = new QGroupBox(QStringLiteral("倍率 (PNG)"), this);
    auto* factorLayout = new QHBoxLayout(factor);
    for (int i = 0; i < 3; ++i)
        m_factors[i] = addRadio(*factor, *factorLayout, QStringLiteral("optFactor(%1)").arg(i + 1),
                                QStringLiteral("&%1×").arg(i + 1));
    // A factor outside 1 to 3 is clamped, so 0 checks 1× and 5 checks 3×; the index is the factor
    // less one.
    m_factors[std::clamp(options.factor, 1, 3) - 1]->setChecked(true);
    layout->addWidget(factor);
    auto* ground = new QGroupBox(QStringLiteral("背景"), this);
    auto* groundLayout = new QHBoxLayout(ground);
    m_white = addRadio(*ground, *groundLayout, QStringLiteral("optWhite"), QStringLiteral("白 (&W)"));
    m_transparent = addRadio(*ground, *groundLayout, QStringLiteral("optTransparent"), QStringLiteral("透明 (&T)"));
    (options.ground == Ground::White ? m_white : m_transparent)->setChecked(true);
    layout->addWidget(ground);
    addButtons(*this, *layout);
}

ImageOptions ImageOptionsDialog::options() const
{
    // The factor stays 1 if no factor button is checked; the buttons share a parent and so are
    // exclusive, and the constructor checks one of them.
    int factor = 1;
    for (int i = 0; i < 3; ++i)
        if (m_factors[i]->isChecked())
            factor = i + 1;
    // Any ground but white reads back as transparent.
    return {factor, m_white->isChecked() ? Ground::White : Ground::Transparent};
}

}  // namespace tabulo
