#include "game/app/CloseConfirmation.h"

#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorMessageBox.h"
#include "engine/window/QorSWndEng.h"

namespace {

class CloseAnswer;

// The open box's answer handler: the guard against a second box. It is
// cleared by the answer, or when the box goes unanswered with the window tree.
CloseAnswer* gOpenBox = nullptr;

class CloseAnswer : public QorWnd::QorHandler {
public:
    ~CloseAnswer() override {
        if (gOpenBox == this) gOpenBox = nullptr;
    }
    void onClick(QorWnd* button, uint32_t) override {
        if (gOpenBox == this) gOpenBox = nullptr;
        if (button->getTag() == "Yes")
            if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->requestClose();
    }
};

} // namespace

bool confirmClose() {
    QorSWndEng* windows = QorSWndEng::getInstance();
    if (!windows || !windows->getRootView()) return true;
    if (gOpenBox) return false;
    QorMessageBox box(QorMessageBox::kCaution, QorMessageBox::kNoYes, "終了確認",
                      "アプリケーションを終了しますか？\n");
    gOpenBox = new CloseAnswer();
    box.addButtonHandler(gOpenBox);
    return false;
}
