#include "display/windows/ProductInfoScreen.h"

#include <QLineEdit>

#include "shell/windows/Fonts.h"
#include "shell/windows/Twips.h"

namespace torva {

namespace {
constexpr int kLabelLeft = 600;
constexpr int kLabelWidth = 1200;
// The labels end at 600 + 1200 = 1800, which leaves a gap of 120 before the boxes.
constexpr int kTextLeft = 1920;
constexpr int kTextWidth = 4935;
// The labels are 300 high and start 60 below the box top, so both centres lie at 210; a new height
// needs a new offset.
constexpr int kTextHeight = 420;
constexpr int kVersionTop = 1320;
constexpr int kProductTop = 2160;

QLineEdit* AddInfoBox(QWidget* parent, const char* name, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFont(LayoutFont(kPGothic, 14.25));
    PaintLikeButtonFace(box);
    box->setGeometry(TwipsRect(kTextLeft, top, kTextWidth, kTextHeight));
    return box;
}
}  // namespace

ProductInfoScreen::ProductInfoScreen(AppContext& context, QWidget* parentWindow)
    : DisplayWindow(context, parentWindow, {WindowId::Dsp_Inf, QStringLiteral("製品情報"), "HELP_DSP_INF", 9, false}) {
    const QFont labelFont = LayoutFont(kPGothic, 11.25);
    // Each label stands left of its box, centred on it.
    AddLabel(Content(), "Label1", QStringLiteral("バージョン"),
             TwipsRect(kLabelLeft, kVersionTop + 60, kLabelWidth, 300), labelFont);
    version_ = AddInfoBox(Content(), "Text1", kVersionTop);
    AddLabel(Content(), "Label2", QStringLiteral("製品名称"), TwipsRect(kLabelLeft, kProductTop + 60, kLabelWidth, 300),
             labelFont);
    product_ = AddInfoBox(Content(), "Text2", kProductTop);
    AddBackButton("Command1");
}

void ProductInfoScreen::Load() {
    // Entries 3 and 4 are read by fixed position, so the order of InfoText matters here.
    const DeviceSettings& settings = Context().settings;
    version_->setText(AdapterText(settings.InfoText[3]));
    product_->setText(AdapterText(settings.InfoText[4]));
}

}  // namespace torva
