#include "ui/window_manager_close.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#elif defined(ZOR_HAVE_XCB) && QT_CONFIG(xcb)
#define ZOR_READS_XCB
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace ui {

#ifdef ZOR_READS_XCB
namespace {

// The atom of a name the display knows already (Qt asked for these when it made its windows);
// none when it does not.
quint32 known_atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace
#endif

bool WindowManagerClose::asks_to_close(const QByteArray &event_type, const void *message)
{
#if defined(Q_OS_WIN)
    return event_type == "windows_generic_MSG"
        && static_cast<const MSG *>(message)->message == WM_CLOSE;
#elif defined(ZOR_READS_XCB)
    // The window manager sends the window a client message: the protocol WM_DELETE_WINDOW of
    // WM_PROTOCOLS.
    if (event_type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->format != 32)
        return false;
    if (!atoms_asked_) {
        const auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return false;
        protocols_atom_ = known_atom(x11->connection(), "WM_PROTOCOLS");
        delete_window_atom_ = known_atom(x11->connection(), "WM_DELETE_WINDOW");
        atoms_asked_ = true;
    }
    return protocols_atom_ != XCB_ATOM_NONE && client->type == protocols_atom_
        && client->data.data32[0] == delete_window_atom_;
#else
    Q_UNUSED(event_type);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace ui
