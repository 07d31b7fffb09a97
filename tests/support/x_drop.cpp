/*
 * Plays the source side of an XDND drag from the test process, over a display connection of its
 * own. It reads the version the target window announces, makes an unmapped helper window the owner
 * of XdndSelection, then sends enter and position. From there the target sets the pace: its status
 * brings out the drop, its SelectionRequest is answered with the file's URI, and its finished
 * message ends the call with true.
 */
#include "support/x_drop.h"

#ifdef SCRIPTROLLER_TEST_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>

namespace test {

#ifdef SCRIPTROLLER_TEST_HAVE_X11

namespace {

struct Atoms {
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)), enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)), status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)), finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)), copy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)) {}
    Atom aware, enter, position, status, drop, finished, selection, copy, uriList;
};

// With an empty event mask the X server delivers the event to the client that created the target
// window. The flush sends it at once instead of leaving it in Xlib's buffer.
void sendMessage(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = d;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &event);
    XFlush(d);
}

// "file:///tmp/a%20b.docx": the path's bytes, those a URI cannot hold escaped.
std::string fileUri(const std::filesystem::path& file) {
    std::string uri = "file://";
    // The bytes must be unsigned: isalnum takes no negative char, and a signed 0xC3 would print as
    // FFFFFFC3. A space becomes %20, the two UTF-8 bytes C3 A9 become %C3%A9.
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    // In text/uri-list each URI ends with CR LF.
    return uri + "\r\n";
}

int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool dropFileOnWindow(const std::string& displayName, const std::string& window, const std::filesystem::path& file,
                      std::string& why) {
    const std::unique_ptr<Display, int (*)(Display*)> owned(XOpenDisplay(displayName.c_str()), XCloseDisplay);
    Display* d = owned.get();
    if (!d) {
        why = "no display";
        return false;
    }
    // Xlib's default handler ends the process on a protocol error, such as a window that has gone.
    // This one holds for the whole process and stays set after the return.
    XSetErrorHandler(ignoreXError);
    const Atoms atoms(d);
    const Window target = std::stoul(window);
    // The version the window speaks, from its XdndAware property.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A window without the property still gives Success, but with a count of 0.
    if (XGetWindowProperty(d, target, atoms.aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success ||
        count == 0) {
        if (data) XFree(data);
        why = "the window takes no drops (no XdndAware)";
        return false;
    }
    // Xlib returns format 32 data as an array of longs, so it can be read as an Atom. A window
    // announcing 4 is spoken to in 4, one announcing 7 in 5.
    const long version = std::min<long>(5, static_cast<long>(*reinterpret_cast<Atom*>(data)));
    XFree(data);

    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
    int x = 0;
    int y = 0;
    Window child = None;
    // XdndPosition carries root coordinates: for a borderless window at 100,20 the point 50,50
    // becomes 150,70, packed below as 150 << 16 | 70.
    XTranslateCoordinates(d, target, DefaultRootWindow(d), 50, 50, &x, &y, &child);
    // The version goes in the top byte, 5 giving 0x05000000. The clear lowest bit says that the
    // message itself lists all the offered types.
    sendMessage(d, target, atoms.enter, static_cast<long>(source), version << 24, static_cast<long>(atoms.uriList), 0,
                0);
    sendMessage(d, target, atoms.position, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                static_cast<long>(atoms.copy));

    const std::string uri = fileUri(file);
    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks while the queue is empty, so an idle round waits at most 50 ms and
        // then looks at the deadline again.
        if (XPending(d) == 0) {
            pollfd connection{ConnectionNumber(d), POLLIN, 0};
            ::poll(&connection, 1, 50);
            continue;
        }
        XEvent event{};
        XNextEvent(d, &event);
        if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
            // Accepted (bit 0) or not, the drop is what is tested: the window
            // decides what it does with it.
            dropped = true;
            sendMessage(d, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
        } else if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // None tells the requestor that the conversion is refused, as for a target other than
            // text/uri-list. Otherwise the data is stored before the notification goes out, since
            // the requestor reads it on that signal.
            reply.xselection.property = None;
            if (request.target == atoms.uriList) {
                XChangeProperty(d, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uri.data()), static_cast<int>(uri.size()));
                reply.xselection.property = request.property;
            }
            XSendEvent(d, request.requestor, False, NoEventMask, &reply);
            XFlush(d);
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
            XDestroyWindow(d, source);
            return true;
        }
    }
    why = dropped ? "the window did not finish the drop" : "the window did not answer the drag";
    XDestroyWindow(d, source);
    return false;
}

#else

bool dropFileOnWindow(const std::string&, const std::string&, const std::filesystem::path&, std::string& why) {
    why = "the tests were built without Xlib";
    return false;
}

#endif

}  // namespace test
