// The window service for GNOME Shell 43 and 44, which load extensions as scripts.
'use strict';

const {Gio, GLib, St} = imports.gi;
const ExtensionUtils = imports.misc.extensionUtils;

// @SERVICE@

class WindowServiceExtension {
    enable() {
        this._service = new WindowService(ExtensionUtils.getCurrentExtension().path);
    }

    disable() {
        this._service?.destroy();
        this._service = null;
    }
}

function init() {
    return new WindowServiceExtension();
}
