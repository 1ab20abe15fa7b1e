#include "platform/x11.h"

#include <QGuiApplication>

#if HOOFDREKENEN_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace x11 {

#if HOOFDREKENEN_HAVE_XCB

namespace {

xcb_connection_t *connection()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

} // namespace

void setWindowType(WId window, const char *type)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return;
    const xcb_atom_t value = atom(c, type);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &value);
    xcb_flush(c);
}

QStringList atomProperty(WId window, const char *property)
{
    QStringList names;
    xcb_connection_t *c = connection();
    if (!c || !window)
        return names;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, false, xcb_window_t(window), atom(c, property), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        xcb_get_atom_name_reply_t *name = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
        if (name)
            names << QString::fromLatin1(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
        std::free(name);
    }
    std::free(reply);
    return names;
}

#else

void setWindowType(WId, const char *) {}
QStringList atomProperty(WId, const char *)
{
    return {};
}

#endif

} // namespace x11
