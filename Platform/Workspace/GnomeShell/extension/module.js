// The window service for GNOME Shell 45 and later, which load extensions as modules.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import St from 'gi://St';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

// @SERVICE@

export default class WindowServiceExtension extends Extension {
    enable() {
        this._service = new WindowService(this.path);
    }

    disable() {
        this._service?.destroy();
        this._service = null;
    }
}
