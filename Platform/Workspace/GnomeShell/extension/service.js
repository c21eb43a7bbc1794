// Where each window lies, for the one program allowed to ask: the program recorded beside this
// file at install time, recognised by the executable of the process behind each caller. Every
// other caller is refused, and signals go to allowed callers only.
const SERVICE_NAME = 'com.orthova.desktop.ShellWindows';
const SERVICE_PATH = '/com/orthova/desktop/ShellWindows';
const SERVICE_XML = `<node>
  <interface name="com.orthova.desktop.ShellWindows">
    <method name="GetWindows">
      <arg type="a(tusbb(iiii)(iiii)(iiii))" direction="out" name="windows"/>
    </method>
    <method name="GetPointer">
      <arg type="i" direction="out" name="x"/>
      <arg type="i" direction="out" name="y"/>
    </method>
    <method name="GetClipboard">
      <arg type="s" direction="out" name="text"/>
    </method>
    <method name="SetClipboard">
      <arg type="s" direction="in" name="text"/>
    </method>
    <signal name="WindowChanged">
      <arg type="t" name="window"/>
      <arg type="s" name="change"/>
    </signal>
    <signal name="FocusChanged">
      <arg type="t" name="window"/>
      <arg type="u" name="pid"/>
    </signal>
  </interface>
</node>`;
// Longer clipboard texts are refused: a correction is a paragraph at most.
const CLIPBOARD_LIMIT = 1 << 20;

function rectOf(rect) {
    return [rect.x, rect.y, rect.width, rect.height];
}

var WindowService = class WindowService {
    constructor(folder) {
        this._program = WindowService._recordedProgram(folder);
        this._allowed = new Set();
        this._windowSignals = new Map();
        this._displaySignals = [];
        this._exported = Gio.DBusExportedObject.wrapJSObject(SERVICE_XML, this);
        this._exported.export(Gio.DBus.session, SERVICE_PATH);
        this._vanished = Gio.DBus.session.signal_subscribe('org.freedesktop.DBus', 'org.freedesktop.DBus',
            'NameOwnerChanged', '/org/freedesktop/DBus', null, Gio.DBusSignalFlags.NONE,
            (connection, sender, path, iface, signal, parameters) => {
                const [name, , newOwner] = parameters.deepUnpack();
                if (newOwner === '')
                    this._allowed.delete(name);
            });
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, SERVICE_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
        const display = global.display;
        this._displaySignals.push(display.connect('window-created', (d, window) => this._follow(window, true)));
        this._displaySignals.push(display.connect('notify::focus-window', () => this._focusChanged()));
        this._displaySignals.push(display.connect('grab-op-begin',
            (d, window) => this._changed(window, 'grab-begin')));
        this._displaySignals.push(display.connect('grab-op-end', (d, window) => this._changed(window, 'grab-end')));
        for (const actor of global.get_window_actors())
            this._follow(actor.meta_window, false);
    }

    destroy() {
        for (const id of this._displaySignals)
            global.display.disconnect(id);
        for (const [window, ids] of this._windowSignals)
            ids.forEach(id => window.disconnect(id));
        this._windowSignals.clear();
        Gio.DBus.session.signal_unsubscribe(this._vanished);
        Gio.bus_unown_name(this._nameId);
        this._exported.unexport();
        this._allowed.clear();
    }

    static _recordedProgram(folder) {
        try {
            const [, bytes] = GLib.file_get_contents(GLib.build_filenamev([folder, 'program']));
            const path = new TextDecoder().decode(bytes).trim();
            return GLib.path_is_absolute(path) ? path : null;
        } catch (e) {
            logError(e, 'window service: no program recorded');
            return null;
        }
    }

    _follow(window, announce) {
        if (!window || this._windowSignals.has(window))
            return;
        this._windowSignals.set(window, [
            window.connect('position-changed', () => this._changed(window, 'position')),
            window.connect('size-changed', () => this._changed(window, 'size')),
            window.connect('notify::title', () => this._changed(window, 'title')),
            window.connect('unmanaged', () => {
                this._windowSignals.get(window)?.forEach(id => window.disconnect(id));
                this._windowSignals.delete(window);
                this._changed(window, 'closed');
            }),
        ]);
        if (announce)
            this._changed(window, 'created');
    }

    _emit(name, signature, values) {
        for (const destination of this._allowed) {
            Gio.DBus.session.emit_signal(destination, SERVICE_PATH, SERVICE_NAME, name,
                new GLib.Variant(signature, values));
        }
    }

    _changed(window, change) {
        if (window)
            this._emit('WindowChanged', '(ts)', [window.get_id(), change]);
    }

    _focusChanged() {
        const window = global.display.focus_window;
        this._emit('FocusChanged', '(tu)', window ? [window.get_id(), Math.max(window.get_pid(), 0)] : [0, 0]);
    }

    // Calls `answer` for an allowed caller; refuses every other one.
    _whenAllowed(invocation, answer) {
        const sender = invocation.get_sender();
        if (this._allowed.has(sender)) {
            this._answer(invocation, answer);
            return;
        }
        Gio.DBus.session.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [sender]), new GLib.VariantType('(u)'),
            Gio.DBusCallFlags.NONE, -1, null, (connection, result) => {
                let allowed = false;
                try {
                    const [pid] = connection.call_finish(result).deepUnpack();
                    const executable = GLib.file_read_link(`/proc/${pid}/exe`);
                    allowed = this._program !== null && executable === this._program;
                } catch (e) {
                    allowed = false;
                }
                if (!allowed) {
                    invocation.return_dbus_error('org.freedesktop.DBus.Error.AccessDenied',
                        'Only the program this service was installed for may call it');
                    return;
                }
                this._allowed.add(sender);
                this._answer(invocation, answer);
            });
    }

    _answer(invocation, answer) {
        try {
            answer();
        } catch (e) {
            logError(e, 'window service');
            invocation.return_dbus_error('org.freedesktop.DBus.Error.Failed', String(e.message ?? e));
        }
    }

    GetWindowsAsync(parameters, invocation) {
        this._whenAllowed(invocation, () => {
            const focus = global.display.focus_window;
            const windows = global.get_window_actors().map(actor => actor.meta_window)
                .filter(window => window && !window.is_override_redirect());
            // Topmost first.
            const stacked = global.display.sort_windows_by_stacking(windows).reverse();
            const answer = stacked.map(window => {
                const frame = window.get_frame_rect();
                const client = typeof window.get_client_content_rect === 'function'
                    ? window.get_client_content_rect() : window.frame_rect_to_client_rect(frame);
                return [window.get_id(), Math.max(window.get_pid(), 0), window.get_title() ?? '',
                    window === focus, !window.decorated, rectOf(frame), rectOf(window.get_buffer_rect()),
                    rectOf(client)];
            });
            invocation.return_value(new GLib.Variant('(a(tusbb(iiii)(iiii)(iiii)))', [answer]));
        });
    }

    GetPointerAsync(parameters, invocation) {
        this._whenAllowed(invocation, () => {
            const [x, y] = global.get_pointer();
            invocation.return_value(new GLib.Variant('(ii)', [x, y]));
        });
    }

    GetClipboardAsync(parameters, invocation) {
        this._whenAllowed(invocation, () => {
            St.Clipboard.get_default().get_text(St.ClipboardType.CLIPBOARD, (clipboard, text) => {
                invocation.return_value(new GLib.Variant('(s)', [text ?? '']));
            });
        });
    }

    SetClipboardAsync(parameters, invocation) {
        this._whenAllowed(invocation, () => {
            const [text] = parameters;
            if (typeof text !== 'string' || text.length > CLIPBOARD_LIMIT) {
                invocation.return_dbus_error('org.freedesktop.DBus.Error.InvalidArgs',
                    `The clipboard takes a text of at most ${CLIPBOARD_LIMIT} characters`);
                return;
            }
            St.Clipboard.get_default().set_text(St.ClipboardType.CLIPBOARD, text);
            invocation.return_value(null);
        });
    }
};
