// The review of locked-out channels opens beside the main window without holding it from input,
// on a real X11 display with no window manager to hand it the keyboard: it takes the keys when it
// opens, and Escape, pressed as the display passes a key on, closes it.
#include "app/app_fixture.h"
#include "tools/find_results_window.h"

#include <QPointer>
#include <QSignalSpy>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

constexpr uint32_t escape_keysym = 0xff1b;

xcb_connection_t *display_connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The display's key code of the keysym, 0 when no key gives it.
xcb_keycode_t key_code(xcb_connection_t *connection, uint32_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t found = 0;
    if (reply) {
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
        for (int i = 0; i < count && found == 0; ++i) {
            for (int j = 0; j < reply->keysyms_per_keycode; ++j) {
                if (syms[i * reply->keysyms_per_keycode + j] == keysym)
                    found = xcb_keycode_t(setup->min_keycode + i);
            }
        }
    }
    std::free(reply);
    return found;
}

// A press and a release of the key, sent to the window that has the display's keyboard focus,
// as the display sends a key typed on the keyboard.
void press_key_where_the_focus_is(uint32_t keysym)
{
    xcb_connection_t *connection = display_connection();
    ASSERT_NE(connection, nullptr);
    const xcb_keycode_t code = key_code(connection, keysym);
    ASSERT_NE(code, 0);
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    ASSERT_NE(focus, nullptr);
    const xcb_window_t target = focus->focus;
    std::free(focus);
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = type;
        event.detail = code;
        event.time = XCB_CURRENT_TIME;
        event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        event.event = target;
        event.same_screen = 1;
        xcb_send_event(connection, 0, target,
            type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
            reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

} // namespace

TEST_F(AppTest, TheLockoutReviewTakesTheKeysWhenItOpensAndClosesOnEscape)
{
    auto w = restart_active(QSize(1024, 768));
    const QPointer<tools::FindResultsWindow> review = w->review_lockouts();
    ASSERT_NE(review, nullptr);
    QSignalSpy finished(review.data(), &tools::FindResultsWindow::search_finished);
    ASSERT_TRUE(finished.wait(test::patience_ms));
    EXPECT_EQ(review->windowTitle(), QStringLiteral("Review LockOut Data:"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(review.data(), test::patience_ms));
    press_key_where_the_focus_is(escape_keysym);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !review || !review->isVisible(); }, test::patience_ms));
}
