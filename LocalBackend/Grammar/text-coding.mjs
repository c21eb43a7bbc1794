// The WHATWG text coders that Harper's glue builds when it loads, over the host's UTF-8
// conversions (grammarHost). Only UTF-8 is known, as in browsers' encoders.

const utf8Labels = new Set(["utf-8", "utf8", "unicode-1-1-utf-8"]);

class TextEncoder {
  get encoding() {
    return "utf-8";
  }

  // A Uint8Array of the text's UTF-8; unpaired surrogates become U+FFFD.
  encode(text = "") {
    return grammarHost.encodeUTF8(String(text));
  }
}

class TextDecoder {
  constructor(label = "utf-8", options = {}) {
    if (!utf8Labels.has(String(label).trim().toLowerCase())) {
      throw new RangeError(`The encoding ${label} is not supported`);
    }
    this.fatal = Boolean(options.fatal);
    this.ignoreBOM = Boolean(options.ignoreBOM);
  }

  get encoding() {
    return "utf-8";
  }

  // The text of the bytes (an ArrayBuffer or a view of one). Malformed bytes throw a
  // TypeError when fatal, else become U+FFFD.
  decode(input) {
    if (input === undefined) {
      return "";
    }
    // A copy, so the host never holds on to the wasm memory's own buffer.
    const bytes = ArrayBuffer.isView(input)
      ? new Uint8Array(input.buffer, input.byteOffset, input.byteLength).slice()
      : new Uint8Array(input).slice();
    const text = grammarHost.decodeUTF8(bytes, this.fatal, this.ignoreBOM);
    if (text === null) {
      throw new TypeError("The encoded data was not valid UTF-8");
    }
    return text;
  }
}

globalThis.TextEncoder = TextEncoder;
globalThis.TextDecoder = TextDecoder;
