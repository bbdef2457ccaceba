// The window Motorola on Qt Widgets: built from the layout table, and the toolkit
// the Click handlers run against.
#pragma once

#include "decoding.h"
#include "layout.h"
#include "toolkit.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace viewer_qt {

class MotorolaWindow : public QWidget, public viewer::Toolkit {
    Q_OBJECT

public:
    using FailureReporter = std::function<void(const QString& message)>;

    // Creates the window and every control in the stored layout, nothing shown yet.
    explicit MotorolaWindow(DecodedPictures pictures);

    // Shows the window and gives the focus to the first control in tab order,
    // which selects A630 by the focus rule.
    void open();

    // The widget of a control, or of one element of a control array.
    QWidget* widget(viewer::ControlId id, int index = -1) const;
    QRadioButton* option(viewer::ControlId id) const;

    // Where a failed operation is reported before the program ends; by default
    // standard error and a message box.
    void setFailureReporter(FailureReporter reporter);

    bool Item(viewer::ControlId array, int index, viewer::Control& element) override;
    bool Visible(viewer::Control control, viewer::Boolean visible) override;
    bool Caption(viewer::Control button, std::string_view caption) override;
    bool Value(viewer::Control option, viewer::Boolean& value) override;
    void End() override;

private:
    void build(DecodedPictures& pictures);
    void raiseClick(viewer::ControlId id);
    void optionFocused(viewer::ControlId option, Qt::FocusReason reason);
    void arrowPressed(viewer::ControlId from, bool backwards);
    bool failed(QString message);

    std::array<QWidget*, viewer::kControlCount> controls_{};
    std::vector<QLabel*> boardSlots_;
    std::vector<QLabel*> handsetSlots_;
    QButtonGroup* options_ = nullptr;
    FailureReporter reporter_;
    QString failure_;
    int handlersRunning_ = 0;
    bool ended_ = false;
};

} // namespace viewer_qt
