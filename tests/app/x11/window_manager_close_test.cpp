// A close by the window manager while a load runs, on a real X11 display: the request comes in
// while the program works, the box at the load's end comes up before the program reads it, and
// it still closes the program once the load is through, asking about unsaved changes first.
#include "app/app_fixture.h"
#include "core/program_options.h"
#include "model/node_keys.h"
#include "support/generated_files.h"
#include "ui/qt_dialogs.h"

#include <QAbstractNativeEventFilter>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// The scripted dialogs, but for the message boxes, which come up as the program's own modal
// boxes: they keep the other windows from input as the user's boxes do. The test answers them.
class RealBoxes : public test::ScriptedDialogs
{
public:
    core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
        const QString &title, std::optional<core::Answer> default_button) override
    {
        note(text);
        return ui::qt_dialogs().message(text, buttons, icon, title, default_button);
    }
    core::Answer detailed_message(const QString &text, const QString &details,
        core::Buttons buttons, core::Icon icon, const QString &title) override
    {
        note(text);
        return ui::qt_dialogs().detailed_message(text, details, buttons, icon, title);
    }

private:
    void note(const QString &text)
    {
        test::DialogCall call;
        call.text = text;
        calls.push_back(call);
    }
};

xcb_connection_t *display_connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// What the test's requests carry besides the protocol, so that it knows them when they come.
constexpr uint32_t request_mark = 0x5a4f52;

// Sends the window the window manager's request to close it, as its close button does, and
// waits for the display to have passed it on: the program reads it at its next turn of events.
void send_close_request(QWidget &window)
{
    xcb_connection_t *connection = display_connection();
    ASSERT_NE(connection, nullptr);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = request_mark;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
        reinterpret_cast<const char *>(&event));
    // A round trip: the answer comes after the request, which the display has sent back first.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Tells when the program has read a request the test sent.
class RequestRead : public QAbstractNativeEventFilter
{
public:
    RequestRead() { qApp->installNativeEventFilter(this); }
    ~RequestRead() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE
            && static_cast<const xcb_client_message_event_t *>(message)->data.data32[2]
                == request_mark)
            read = true;
        return false;
    }
    bool read = false;
};

// Runs `step` on the first message box of the window whose text `matches` as soon as it is up,
// from the event loop the box runs. The watch goes with the window.
void on_box(QWidget *window, std::function<bool(const QString &)> matches,
    std::function<void(QMessageBox *)> step)
{
    auto *watch = new QTimer(window);
    watch->setInterval(1);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, matches, step] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !matches(box->text()))
            return;
        watch->stop();
        watch->deleteLater();
        step(box);
    });
    watch->start();
}

const QString unsaved_question = QStringLiteral(
    "Changes are not saved yet.\nIf not saved, data is lost!\nContinue without saving ?");

class WindowManagerClose : public AppTest
{
protected:
    RealBoxes boxes; // over the fixture's scripted dialogs

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

} // namespace

// The request comes while the load runs; a load that ends with a box reads it only under that
// box, as a load without one reads it after its end. Either way the program closes when the load
// is through, and first asks about the changes the load made (a name held to the scanner's
// length). The program's own close asked under the box waits the same way.
TEST_F(WindowManagerClose, ACloseDuringALoadIsHonouredWhenTheLoadEnds)
{
    const QString held = write(QStringLiteral("held.rsf"),
        test::generated_system_file(QStringLiteral("A Name Longer Than Sixteen"), 3));
    const QString plain =
        write(QStringLiteral("plain.rsf"), test::generated_system_file(QStringLiteral("Plain"), 3));
    const QString held_profile =
        write(QStringLiteral("held.pfl"), "ZEDOZ PRF V1.00\r\n" + held.toLatin1() + "\r\n");
    const QString plain_profile =
        write(QStringLiteral("plain.pfl"), "ZEDOZ PRF V1.00\r\n" + plain.toLatin1() + "\r\n");

    enum class Load { OpenProfile, StartProfile, OpenSystem };
    enum class Close { WindowManager, Program };
    const struct
    {
        const char *name;
        Load load;
        QString file;
        Close close;
        bool box; // the load ends with a box
        QMessageBox::StandardButton answer; // to the question about unsaved changes, if any
        bool closed;
    } cases[] = {
        {"Open Profile", Load::OpenProfile, held_profile, Close::WindowManager, true,
            QMessageBox::Yes, true},
        {"the profile loaded at start, kept open", Load::StartProfile, held_profile,
            Close::WindowManager, true, QMessageBox::No, false},
        {"Open System", Load::OpenSystem, held, Close::WindowManager, true, QMessageBox::Yes, true},
        {"the program's own close", Load::OpenProfile, held_profile, Close::Program, true,
            QMessageBox::Yes, true},
        {"a load without a box", Load::OpenProfile, plain_profile, Close::WindowManager, false,
            QMessageBox::NoButton, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        auto w = restart();
        w->profile_load_timer()->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), test::patience_ms));
        RequestRead request;
        QSignalSpy unloaded(w.get(), &app::MainWindow::unloaded);

        bool open_under_box = false;
        bool asked_after_box = false;
        if (c.box) {
            on_box(
                w.get(), [](const QString &text) { return text != unsaved_question; },
                [&](QMessageBox *box) {
                    const QPointer<QMessageBox> load_box = box;
                    on_box(
                        w.get(), [](const QString &text) { return text == unsaved_question; },
                        [&, load_box](QMessageBox *question) {
                            asked_after_box = !load_box || !load_box->isVisible();
                            question->button(c.answer)->click();
                        });
                    if (c.close == Close::WindowManager)
                        EXPECT_TRUE(
                            QTest::qWaitFor([&] { return request.read; }, test::patience_ms));
                    else
                        EXPECT_FALSE(w->close());
                    open_under_box = w->isVisible() && unloaded.isEmpty();
                    box->button(QMessageBox::Ok)->click();
                });
        }
        if (c.close == Close::WindowManager)
            send_close_request(*w);
        switch (c.load) {
        case Load::OpenProfile:
            boxes.file_names.push_back(c.file);
            w->run_profile_menu(0);
            break;
        case Load::StartProfile:
            w->workspace().options[core::Option::AutoloadProfile] = QStringLiteral("1");
            w->workspace().options[core::Option::StartProfile] = c.file;
            w->load_start_profile();
            break;
        case Load::OpenSystem:
            boxes.file_names.push_back(c.file);
            w->run_system_menu(0);
            break;
        }
        EXPECT_TRUE(w->workspace().tv_data.contains(model::system_key(1)));
        // Without a box the request is read once the load has handed the events back.
        if (!c.box) {
            EXPECT_TRUE(unloaded.wait(test::patience_ms));
        }

        EXPECT_EQ(unloaded.count(), c.closed ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.closed);
        if (c.box) {
            EXPECT_TRUE(open_under_box);
            EXPECT_TRUE(asked_after_box);
            EXPECT_EQ(boxes.messages().size(), 2) << boxes.messages().join("\n---\n").toStdString();
            EXPECT_EQ(boxes.messages().value(1).toStdString(), unsaved_question.toStdString());
        } else {
            EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.last_message().toStdString();
        }
    }
}
