#pragma once

#include <QDialog>

#include "app/output/sheet_pages.h"
#include "app/output/sheet_picture.h"

class QCheckBox;
class QRadioButton;

namespace tabulo {

// How a picture is made: device pixels to a screen pixel, and its ground.
struct ImageOptions {
    int factor = 1;
    Ground ground = Ground::White;
};

// The small dialogs before print, preview and PDF (印刷の設定) and before a
// picture is saved or copied (画像の設定): a few choices with access keys,
// OK focused so that Enter goes on at once, Escape cancels. They are
// window-modal and delete themselves once closed; `accepted` carries on.
class PageOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    PageOptionsDialog(QWidget* parent, const PageOptions& options);
    PageOptions options() const;

private:
    QRadioButton* m_actual = nullptr;
    QRadioButton* m_fitWidth = nullptr;
    QCheckBox* m_headerFooter = nullptr;
};

class ImageOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    ImageOptionsDialog(QWidget* parent, const ImageOptions& options);
    ImageOptions options() const;

private:
    QRadioButton* m_factors[3] = {};
    QRadioButton* m_white = nullptr;
    QRadioButton* m_transparent = nullptr;
};

}  // namespace tabulo
