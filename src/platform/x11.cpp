/*
 * Works on the X server through the toolkit's own xcb connection to read, and ask the window
 * manager to clear, a window's shaded state. Each public function first looks for a working X11
 * connection and, where it needs one, a native window, and does nothing when either is missing.
 * Atoms are asked for once and cached, and xcb replies are released through the Reply pointer. The
 * activation filter joins the two: on each activation it checks shaded and, if so, calls unshade.
 */
#include "platform/x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace x11 {

namespace {

xcb_connection_t *connection()
{
    // nullptr when there is no application object or the platform is not X11.
    auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

// A usable connection; nullptr off X11 or when it is broken.
xcb_connection_t *working()
{
    xcb_connection_t *c = connection();
    return c && xcb_connection_has_error(c) == 0 ? c : nullptr;
}

struct Free
{
    // xcb allocates its replies with malloc, so they are released with std::free.
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

// An atom stays the same for the life of the X server, so each is asked for once.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // Cached by name bytes alone, for every connection alike.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(key.size()), name), nullptr));
    // A failed request is not cached, so a later call asks again.
    if (!reply)
        return XCB_ATOM_NONE;
    known.insert(key, reply->atom);
    return reply->atom;
}

class UnshadeOnActivation : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            const auto *window = static_cast<const QWidget *>(watched);
            if (shaded(window))
                unshade(window);
        }
        // Returning false lets activation carry on as usual.
        return false;
    }
};

// The native window of a shown top-level widget; 0 when it has none yet.
xcb_window_t nativeWindow(const QWidget *window)
{
    return window && window->windowHandle() ? xcb_window_t(window->winId()) : 0;
}

} // namespace

bool connectionBroken()
{
    xcb_connection_t *c = connection();
    return c && xcb_connection_has_error(c) != 0;
}

bool shaded(const QWidget *window)
{
    xcb_connection_t *c = working();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return false;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t shade = atom(c, "_NET_WM_STATE_SHADED");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    // A missing property comes back with format 0, so the window counts as not shaded.
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, hence the division by the atom size.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == shade)
            return true;
    return false;
}

void unshade(const QWidget *window)
{
    xcb_connection_t *c = working();
    const xcb_window_t w = nativeWindow(window);
    if (!c || !w)
        return;
    // The tree reply is needed only for the root window the message goes to.
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return;
    // The window manager's protocol: a client message to the root window that asks
    // for the state to be removed, from an ordinary application (source 1).
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = atom(c, "_NET_WM_STATE");
    message.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
    message.data.data32[1] = atom(c, "_NET_WM_STATE_SHADED");
    // No second state is changed.
    message.data.data32[2] = 0;
    message.data.data32[3] = 1;
    // Sent to the root with the substructure redirect and notify masks, through which the window
    // manager receives such requests; propagate is 0.
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Flushed so the request leaves now instead of waiting in xcb's buffer.
    xcb_flush(c);
}

void unshadeWhenActivated(QWidget *window)
{
    // Only on X11; the filter is parented to the window and deleted with it.
    if (window && qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        window->installEventFilter(new UnshadeOnActivation(window));
}

} // namespace x11
