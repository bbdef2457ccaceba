#include "motorolawindow.h"

#include "handlers.h"
#include "navigation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <optional>

namespace viewer_qt {

using namespace viewer;

namespace {

// Up and Left go back, Down and Right on; nothing for other keys or with a modifier.
std::optional<bool> arrowDirection(const QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        return false;
    default:
        return std::nullopt;
    }
}

// Qt keeps only one radio of a group as a Tab stop and re-applies that on every
// focus change; here each option is a Tab stop of its own, in tab-index order.
class OptionButton final : public QRadioButton {
public:
    using Focused = std::function<void(Qt::FocusReason)>;
    using Arrow = std::function<void(bool backwards)>;

    OptionButton(const QString& text, QWidget* parent, Focused focused, Arrow arrow)
        : QRadioButton(text, parent), focused_(std::move(focused)), arrow_(std::move(arrow))
    {
    }

protected:
    // The arrow keys walk the options in tab order and wrap, as in a Windows
    // dialog, instead of Qt's move by position on the screen.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (const auto backwards = arrowDirection(event)) {
            arrow_(*backwards);
            event->accept();
            return;
        }
        QRadioButton::keyPressEvent(event);
    }

    // The whole rectangle answers the mouse, as a native option button does, not
    // only the indicator and the text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        if (group())
            for (QAbstractButton* button : group()->buttons())
                button->setFocusPolicy(Qt::StrongFocus);
        focused_(event->reason());
    }

private:
    Focused focused_;
    Arrow arrow_;
};

// An arrow key on a push button does nothing; Qt would move the focus on to a
// neighbouring option, which would then select itself.
class PushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (arrowDirection(event)) {
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QString name(Control control)
{
    QString result = text(layoutOf(control.id).name);
    return control.index < 0 ? result : QStringLiteral("%1(%2)").arg(result).arg(control.index);
}

QRect pixelRect(const LayoutRow& row)
{
    return {pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)};
}

} // namespace

MotorolaWindow::MotorolaWindow(DecodedPictures pictures)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      reporter_([this](const QString& message) {
          std::fprintf(stderr, "%s\n", qPrintable(message));
          QMessageBox::critical(this, windowTitle(), message);
      })
{
    setObjectName(text(kWindow.name));
    setWindowTitle(text(kWindow.caption));
    setWindowIcon(QPixmap::fromImage(std::move(pictures.icon)));
    setFixedSize(pixels(kWindow.clientWidth), pixels(kWindow.clientHeight));
    build(pictures);
}

void MotorolaWindow::build(DecodedPictures& pictures)
{
    options_ = new QButtonGroup(this);
    options_->setExclusive(true);

    auto artwork = [&pictures](Artwork kind, int slot) -> QImage& {
        switch (kind) {
        case Artwork::Board:
            return pictures.boards.at(static_cast<std::size_t>(slot));
        case Artwork::Handset:
            return pictures.handsets.at(static_cast<std::size_t>(slot));
        case Artwork::Frame:
            return pictures.frame;
        default:
            return pictures.banner;
        }
    };
    auto makePicture = [&](const LayoutRow& row, QWidget* parent, int slot) {
        auto* label = new QLabel(parent);
        // Moved, not copied: each picture is held once, as the pixmap it is drawn from.
        label->setPixmap(QPixmap::fromImage(std::move(artwork(row.artwork, slot))));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(pixelRect(row));
        return label;
    };

    for (const LayoutRow& row : kLayout) {
        QWidget* parent = row.container == Container::Frame1 ? controls_[toInt(Frame1)] : this;
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::Frame:
            widget = new QGroupBox(parent);
            widget->setFocusPolicy(Qt::NoFocus);
            break;
        case Kind::OptionButton: {
            auto* option = new OptionButton(
                text(row.caption), parent,
                [this, id = row.id](Qt::FocusReason reason) { optionFocused(id, reason); },
                [this, id = row.id](bool backwards) { arrowPressed(id, backwards); });
            options_->addButton(option);
            // A click (mouse or space bar) raises Click also on the selected option,
            // as a native option button does; the focus rule raises it itself.
            connect(option, &QRadioButton::clicked, this, [this, id = row.id] { raiseClick(id); });
            widget = option;
            break;
        }
        case Kind::PushButton: {
            auto* button = new PushButton(text(row.caption), parent);
            // Enter presses the focused button, as it does in a dialog.
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, [this, id = row.id] { raiseClick(id); });
            widget = button;
            break;
        }
        case Kind::PictureArray: {
            auto& array = row.id == Image1 ? boardSlots_ : handsetSlots_;
            for (int slot = 0; slot < row.elements; ++slot) {
                QLabel* label = makePicture(row, parent, slot);
                label->setObjectName(QStringLiteral("%1(%2)").arg(text(row.name)).arg(slot));
                label->setHidden(((row.visibleAt >> slot) & 1U) == 0);
                array.push_back(label);
            }
            continue;
        }
        case Kind::Picture:
            widget = makePicture(row, parent, 0);
            break;
        case Kind::Label: {
            auto* label = new QLabel(text(row.caption), parent);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            widget = label;
            break;
        }
        }
        widget->setObjectName(text(row.name));
        widget->setGeometry(pixelRect(row));
        widget->setHidden((row.visibleAt & 1U) == 0);
        controls_[static_cast<std::size_t>(toInt(row.id))] = widget;
    }
    // Overlapping controls: raised from back to front, the slots of an array by index.
    for (ControlId id : kStackOrder) {
        if (layoutOf(id).kind == Kind::PictureArray)
            for (QLabel* slot : id == Image1 ? boardSlots_ : handsetSlots_)
                slot->raise();
        else
            widget(id)->raise();
    }

    QWidget* previous = nullptr;
    for (ControlId id : kTabOrder) {
        if (!takesFocus(layoutOf(id).kind))
            continue;
        if (previous)
            setTabOrder(previous, widget(id));
        previous = widget(id);
    }
}

void MotorolaWindow::open()
{
    show();
    // Where no window manager activates the window, no focus event arrives, so the
    // focus rule is applied here as well; it does nothing the second time.
    const auto first = firstInTabOrder([this](ControlId id) { return widget(id)->isVisibleTo(this); });
    if (!first)
        return;
    widget(*first)->setFocus(Qt::TabFocusReason);
    if (layoutOf(*first).kind == Kind::OptionButton)
        optionFocused(*first, Qt::TabFocusReason);
}

QWidget* MotorolaWindow::widget(ControlId id, int index) const
{
    if (id == Image1 || id == Image2) {
        const auto& array = id == Image1 ? boardSlots_ : handsetSlots_;
        if (index < 0 || index >= static_cast<int>(array.size()))
            return nullptr;
        return array[static_cast<std::size_t>(index)];
    }
    return index < 0 ? controls_[static_cast<std::size_t>(toInt(id))] : nullptr;
}

QRadioButton* MotorolaWindow::option(ControlId id) const
{
    return qobject_cast<QRadioButton*>(widget(id));
}

void MotorolaWindow::setFailureReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }

void MotorolaWindow::optionFocused(ControlId id, Qt::FocusReason reason)
{
    // Hiding the focused view button inside its own handler moves the focus on;
    // that must select nothing.
    QRadioButton* focused = option(id);
    if (handlersRunning_ > 0 || ended_ || reason == Qt::MouseFocusReason || focused->isChecked())
        return;
    focused->setChecked(true);
    raiseClick(id);
}

void MotorolaWindow::arrowPressed(ControlId from, bool backwards)
{
    // The next option takes the focus, and the focus rule selects it.
    if (const auto next = nextOption(from, backwards))
        widget(*next)->setFocus(Qt::TabFocusReason);
}

void MotorolaWindow::raiseClick(ControlId id)
{
    // A hidden button cannot be pressed, whatever event reaches it.
    if (ended_ || !widget(id)->isVisibleTo(this))
        return;
    const QPointer<QWidget> focused = focusWidget();
    ++handlersRunning_;
    const bool ok = onClick(*this, id);
    --handlersRunning_;
    if (!ok) {
        ended_ = true;
        reporter_(QStringLiteral("Run-time error: %1").arg(failure_));
        hide();
        QCoreApplication::exit(1);
        return;
    }
    // A view button hides itself and shows itself again; keep the focus on it.
    if (!ended_ && focused && focused->isVisible() && focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
}

bool MotorolaWindow::failed(QString message)
{
    failure_ = std::move(message);
    return false;
}

bool MotorolaWindow::Item(ControlId array, int index, Control& element)
{
    if (array != Image1 && array != Image2)
        return failed(QStringLiteral("Item: %1 is not a control array").arg(name({array})));
    if (widget(array, index) == nullptr)
        return failed(QStringLiteral("Item: subscript %1 out of range for %2").arg(index).arg(name({array})));
    element = {array, index};
    return true;
}

bool MotorolaWindow::Visible(Control control, Boolean visible)
{
    QWidget* target = widget(control.id, control.index);
    const Kind kind = layoutOf(control.id).kind;
    const bool hasVisible = kind == Kind::PictureArray || kind == Kind::Picture || kind == Kind::PushButton;
    if (target == nullptr || !hasVisible)
        return failed(QStringLiteral("Visible: no such picture or button: %1").arg(name(control)));
    if (visible != True && visible != False)
        return failed(QStringLiteral("Visible: %1 is not a Boolean, for %2").arg(visible).arg(name(control)));
    target->setVisible(visible == True);
    return true;
}

bool MotorolaWindow::Caption(Control button, std::string_view caption)
{
    auto* target = qobject_cast<QPushButton*>(widget(button.id, button.index));
    if (target == nullptr)
        return failed(QStringLiteral("Caption: no such button: %1").arg(name(button)));
    target->setText(text(caption));
    return true;
}

bool MotorolaWindow::Value(Control option, Boolean& value)
{
    const QRadioButton* target = qobject_cast<QRadioButton*>(widget(option.id, option.index));
    if (target == nullptr)
        return failed(QStringLiteral("Value: no such option: %1").arg(name(option)));
    value = target->isChecked() ? True : False;
    return true;
}

void MotorolaWindow::End()
{
    ended_ = true;
    close();
    QCoreApplication::exit(0);
}

} // namespace viewer_qt
