#include "app/window/tool_band.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "app/grid/qt_platform.h"
#include "app/window/caption_frame.h"
#include "app/window/fixed_colours.h"
#include "app/window/option_button.h"
#include "drawing/drawing_choices.h"
#include "drawing/line_pieces.h"
#include "worksheet/cell_grid.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

const QColor kFrameColour(255, 255, 128);
const QColor kOptionColour(255, 255, 0);
const QColor kInputColour(255, 255, 224);
// Labels show their caption from the top left corner of their box.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignTop;

struct OptionPlace {
    int left, top, width, height;
};

// Places of the option buttons within their frames, twips.
constexpr std::array<OptionPlace, kLinePieceCount> kPiecePlaces{{
    {120, 240, 735, 270},
    {960, 240, 975, 270},
    {120, 585, 975, 270},
    {960, 600, 855, 270},
    {1920, 585, 735, 270},
    {2760, 600, 735, 270},
    {120, 960, 855, 270},
    {960, 960, 855, 270},
    {1920, 960, 735, 270},
    {2760, 960, 855, 270},
    {3480, 960, 735, 270},
    {1560, 240, 615, 270},
    {2160, 240, 615, 270},
}};
constexpr std::array<OptionPlace, kDrawModeCount> kModePlaces{{
    {120, 240, 975, 270},
    {120, 600, 975, 270},
    {120, 960, 975, 270},
    {600, 240, 495, 495},
}};
constexpr std::array<OptionPlace, kLineKindCount> kKindPlaces{{
    {120, 120, 855, 270},
    {1080, 120, 855, 270},
    {600, 360, 975, 255},
}};

QRect pixels(const PixelScale& scale, double left, double top, double width, double height)
{
    return QRect(scale.toPixelsX(left), scale.toPixelsY(top), scale.toPixelsX(width), scale.toPixelsY(height));
}

QGroupBox* frame(QWidget& inner, const char* name, const QString& caption)
{
    auto* box = new CaptionFrame(caption, &inner);
    box->setObjectName(QLatin1String(name));
    PaintSurface(*box, kFrameColour);
    return box;
}

QRadioButton* addOption(QGroupBox* box, const QString& name, const QString& caption, const OptionPlace& place,
                        const PixelScale& scale)
{
    auto* option = new OptionButton(caption, scale, box);
    option->setObjectName(name);
    PaintSurface(*option, kOptionColour);
    option->setGeometry(pixels(scale, place.left, place.top, place.width, place.height));
    return option;
}

// Tab goes through the band as it reads on screen: the input column at
// the left, then the pieces, the line kinds and the calculator under them,
// then the buttons and the result box at the right; within each part left
// to right, top to bottom.
constexpr std::array<const char*, 33> kTabOrder{
    "Text1",       "Option2(0)",  "Option2(3)", "Option2(1)",  "Option2(2)",  "Option1(0)",  "Option1(1)",
    "Option1(11)", "Option1(12)", "Option1(2)", "Option1(3)",  "Option1(4)",  "Option1(5)",  "Option1(6)",
    "Option1(7)",  "Option1(8)",  "Option1(9)", "Option1(10)", "Option3(0)",  "Option3(1)",  "Option3(2)",
    "Command8",    "Command7",    "Combo1",     "Command6(0)", "Command6(1)", "Command6(2)", "Command6(3)",
    "Command6(4)", "Command2",    "Command3",   "Command1",    "Command4",
};

QPushButton* button(QWidget& inner, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, &inner);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A caption over the frames' colour.
QLabel* label(QWidget& inner, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, &inner);
    l->setAlignment(kLabelAlignment);
    l->setObjectName(QLatin1String(name));
    PaintSurface(*l, kFrameColour);
    return l;
}

// Option buttons of a frame show one choice or, for the pieces, none; a
// group that must show none cannot stay exclusive while it is cleared.
void showChoice(const std::vector<QRadioButton*>& options, const bool* selected)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        QRadioButton* option = options[i];
        if (option->isChecked() == selected[i])
            continue;
        option->setAutoExclusive(false);
        option->setChecked(selected[i]);
        option->setAutoExclusive(true);
    }
}

void setTextIfChanged(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

}  // namespace

void ToolBand::add(QWidget* control)
{
    m_controls.insert(control->objectName(), control);
}

ToolBand::ToolBand(QWidget& inner, const PixelScale& scale)
{
    add(label(inner, "Label1", QStringLiteral("入力")));

    m_text1 = new QLineEdit(&inner);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // A screen reader names a field by its label, which Qt cannot tell
    // without a buddy; the captions carry no mnemonic to give one.
    m_text1->setAccessibleName(QStringLiteral("入力"));
    // A special frame writes this text whole into each of its cells, so its
    // length bounds every cell's, and a recovery copy is read against it.
    m_text1->setMaxLength(static_cast<int>(kLongestCellText));
    PaintTextBox(*m_text1, kInputColour);
    add(m_text1);

    QGroupBox* frame1 = frame(inner, "Frame1", QStringLiteral("罫線"));
    for (int n = 0; n < kLinePieceCount; ++n)
        m_pieces.push_back(addOption(frame1, IndexedName("Option1", n),
                                     toQString(kLinePieces[std::size_t(n)].optionCaption), kPiecePlaces[std::size_t(n)],
                                     scale));
    add(frame1);
    for (QRadioButton* option : m_pieces)
        add(option);

    QGroupBox* frame2 = frame(inner, "Frame2", QStringLiteral("設定"));
    for (int m = 0; m < kDrawModeCount; ++m)
        m_modes.push_back(addOption(frame2, IndexedName("Option2", m), toQString(kModeOptionCaptions[std::size_t(m)]),
                                    kModePlaces[std::size_t(m)], scale));
    add(frame2);
    for (QRadioButton* option : m_modes)
        add(option);

    QGroupBox* frame3 = frame(inner, "Frame3", QString());
    frame3->setAccessibleName(QStringLiteral("線の種類"));
    for (int k = 0; k < kLineKindCount; ++k)
        m_kinds.push_back(addOption(frame3, IndexedName("Option3", k), toQString(kKindOptionCaptions[std::size_t(k)]),
                                    kKindPlaces[std::size_t(k)], scale));
    add(frame3);
    for (QRadioButton* option : m_kinds)
        add(option);

    m_command1 = button(inner, QStringLiteral("Command1"), QStringLiteral("罫線確定"));
    add(m_command1);
    add(button(inner, QStringLiteral("Command2"), QStringLiteral("文字編集")));
    add(button(inner, QStringLiteral("Command3"), QStringLiteral("ｸﾘｯﾌﾟ")));
    add(button(inner, QStringLiteral("Command4"), QStringLiteral("取込")));
    // Holds the zoom state in its caption; never shown.
    m_command5 = button(inner, QStringLiteral("Command5"), QString());
    m_command5->hide();
    add(m_command5);
    const std::array<const char*, 5> operators{"+", "-", "x", "÷", "="};
    for (int n = 0; n < 5; ++n)
        add(button(inner, IndexedName("Command6", n), QString::fromUtf8(operators[std::size_t(n)])));
    add(button(inner, QStringLiteral("Command7"), QStringLiteral("AC")));
    add(button(inner, QStringLiteral("Command8"), QStringLiteral("Σ")));

    m_combo1 = new QComboBox(&inner);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setAccessibleName(QStringLiteral("数値"));
    // place() gives the box its size; marked as sized, it is not measured
    // for nothing when it becomes editable (a tenth of start-up's widgets).
    m_combo1->setAttribute(Qt::WA_Resized);
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    add(m_combo1);

    add(label(inner, "Label2", QStringLiteral("計算結果")));

    m_text2 = new QLineEdit(&inner);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setAccessibleName(QStringLiteral("計算結果"));
    m_text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(m_text2);

    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        const QString objectName = QString::fromLatin1(name);
        QWidget* next = m_controls.value(objectName);
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, m_text2);
}

void ToolBand::place(const WindowLayout& layout, const PixelScale& scale)
{
    for (const PlacedControl& placed : layout.controls) {
        QWidget* widget = control(QString::fromLatin1(placed.name.data(), qsizetype(placed.name.size())));
        if (widget)
            widget->setGeometry(
                pixels(scale, placed.rect.left, placed.rect.top, placed.rect.width, placed.rect.height));
    }
}

void ToolBand::update(const ProgramState& state)
{
    setTextIfChanged(m_text1, toQString(state.drawing.InputText));
    setTextIfChanged(m_text2, toQString(state.calc.ResultText));

    QComboBox* combo = m_combo1;
    QStringList items;
    for (const std::u32string& item : state.calc.OperandList)
        items.push_back(toQString(item));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.push_back(combo->itemText(i));
    const QString operand = toQString(state.calc.OperandText);
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
        combo->setEditText(operand);
    }
    if (combo->currentText() != operand)
        combo->setEditText(operand);

    const DrawingControls drawing = DrawingControlsOf(state.drawing);
    showChoice(m_pieces, drawing.option1.data());
    showChoice(m_modes, drawing.option2.data());
    showChoice(m_kinds, drawing.option3.data());
    m_command1->setEnabled(drawing.command1Enabled);

    m_command5->setText(toQString(state.view.ZoomCaption));
}

void ToolBand::connectTexts(ProgramState& state)
{
    QObject::connect(m_text1, &QLineEdit::textChanged, m_text1,
                     [&state](const QString& text) { state.drawing.InputText = fromTypedText(text); });
    QObject::connect(m_text2, &QLineEdit::textChanged, m_text2,
                     [&state](const QString& text) { state.calc.ResultText = fromTypedText(text); });
    QObject::connect(m_combo1, &QComboBox::editTextChanged, m_combo1,
                     [&state](const QString& text) { state.calc.OperandText = fromTypedText(text); });
}

}  // namespace tabulo
