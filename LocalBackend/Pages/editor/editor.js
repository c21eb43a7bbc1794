// The local editor page: shows texts the desktop app sends, checks them with the local checker
// and speaks the app's page messages. Works in a plain browser too, where nothing is posted.
(function () {
    "use strict";

    var textField = document.getElementById("text");
    var suggestions = document.getElementById("suggestions");
    var status = document.getElementById("status");
    var find = document.getElementById("find");
    var findField = document.getElementById("find-field");
    var checkTimer = null;
    var checkNumber = 0;

    function post(message) {
        var handlers = window.webkit && window.webkit.messageHandlers;
        if (handlers && handlers.macApp)
            handlers.macApp.postMessage(JSON.stringify(message));
    }

    // Formatting elements only; anything else keeps its text but not itself.
    var kept = ["B", "STRONG", "I", "EM", "U", "S", "STRIKE", "SUB", "SUP", "P", "BR", "DIV", "SPAN", "UL", "OL",
                "LI", "BLOCKQUOTE", "H1", "H2", "H3", "H4", "H5", "H6", "A", "CODE", "PRE"];
    var dropped = ["SCRIPT", "STYLE", "TEMPLATE", "IFRAME", "OBJECT", "EMBED", "NOSCRIPT", "TITLE", "HEAD", "SVG",
                   "MATH"];

    function safeHref(href) {
        try {
            var url = new URL(href, document.baseURI);
            return ["http:", "https:", "mailto:"].indexOf(url.protocol) >= 0 ? url.href : null;
        } catch (error) {
            return null;
        }
    }

    // New nodes of this document for the parsed nodes, never the parsed ones themselves.
    function copyNodes(source, target) {
        source.childNodes.forEach(function (node) {
            if (node.nodeType === Node.TEXT_NODE) {
                target.appendChild(document.createTextNode(node.data));
                return;
            }
            if (node.nodeType !== Node.ELEMENT_NODE)
                return;
            var name = node.nodeName.toUpperCase();
            if (dropped.indexOf(name) >= 0)
                return;
            if (kept.indexOf(name) < 0) {
                copyNodes(node, target);
                return;
            }
            var copy = document.createElement(name);
            if (name === "A" && node.hasAttribute("href")) {
                var href = safeHref(node.getAttribute("href"));
                if (href)
                    copy.setAttribute("href", href);
            }
            copyNodes(node, copy);
            target.appendChild(copy);
        });
    }

    // The user's text outlives the page: the app releases the editor's web engine when its window
    // closes, and a text that was not downloaded comes back on the next open.
    var draftKey = "editor-draft";

    function keepDraft() {
        try {
            localStorage.setItem(draftKey, textField.innerHTML);
        } catch (error) {
            // Storage full or refused: the page works on without a draft.
        }
    }

    function keptDraft() {
        try {
            return localStorage.getItem(draftKey);
        } catch (error) {
            return null;
        }
    }

    function showText(text, isHTML) {
        textField.replaceChildren();
        if (isHTML) {
            var parsed = new DOMParser().parseFromString(text, "text/html");
            copyNodes(parsed.body, textField);
        } else {
            textField.appendChild(document.createTextNode(text));
        }
        keepDraft();
        scheduleCheck(0);
    }

    function plainText() {
        return textField.textContent;
    }

    // The text node and offset at a position of plainText().
    function positionAt(offset) {
        var walker = document.createTreeWalker(textField, NodeFilter.SHOW_TEXT);
        var seen = 0;
        var node;
        while ((node = walker.nextNode())) {
            if (offset <= seen + node.data.length)
                return { node: node, offset: offset - seen };
            seen += node.data.length;
        }
        return null;
    }

    function replace(match, replacement) {
        var text = plainText();
        if (text.substr(match.offset, match.length) !== match.original)
            return;
        var start = positionAt(match.offset);
        var end = positionAt(match.offset + match.length);
        if (!start || !end)
            return;
        var range = document.createRange();
        range.setStart(start.node, start.offset);
        range.setEnd(end.node, end.offset);
        range.deleteContents();
        range.insertNode(document.createTextNode(replacement));
        textField.normalize();
        keepDraft();
        scheduleCheck(0);
    }

    function showMatches(text, matches) {
        suggestions.replaceChildren();
        status.textContent = matches.length ? "" : "No suggestions (local check).";
        matches.forEach(function (match) {
            match.original = text.substr(match.offset, match.length);
            var item = document.createElement("li");
            item.className = "suggestion";
            var word = document.createElement("strong");
            word.textContent = match.original;
            item.appendChild(word);
            item.appendChild(document.createTextNode(" " + match.message));
            match.replacements.slice(0, 3).forEach(function (replacement) {
                var button = document.createElement("button");
                button.type = "button";
                button.className = "replacement";
                button.textContent = replacement;
                button.addEventListener("click", function () { replace(match, replacement); });
                item.appendChild(button);
            });
            suggestions.appendChild(item);
        });
    }

    function check() {
        var text = plainText();
        var number = ++checkNumber;
        status.textContent = "Checking…";
        fetch("/editor/api/check", {
            method: "POST",
            credentials: "same-origin",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify({ text: text })
        }).then(function (response) {
            if (!response.ok)
                throw new Error("status " + response.status);
            return response.json();
        }).then(function (answer) {
            if (number === checkNumber)
                showMatches(text, answer.matches || []);
        }).catch(function (error) {
            if (number === checkNumber)
                status.textContent = "The local check failed: " + error.message;
        });
    }

    function scheduleCheck(delay) {
        clearTimeout(checkTimer);
        checkTimer = setTimeout(check, delay);
    }

    function openFind() {
        find.hidden = false;
        findField.focus();
    }

    function base64OfText(text) {
        var bytes = new TextEncoder().encode(text);
        var binary = "";
        for (var index = 0; index < bytes.length; index += 0x8000)
            binary += String.fromCharCode.apply(null, bytes.subarray(index, index + 0x8000));
        return btoa(binary);
    }

    window.onDesktopMessage = function (message) {
        if (!message)
            return;
        if (message.command === "CHECK_TEXT")
            showText(message.text || "", message.isHTML === true);
        else if (message.command === "SEARCH")
            openFind();
    };

    textField.addEventListener("input", function () {
        keepDraft();
        scheduleCheck(500);
    });
    findField.addEventListener("keydown", function (event) {
        if (event.key === "Enter" && findField.value)
            window.find(findField.value);
    });
    document.getElementById("download").addEventListener("click", function () {
        post({ command: "DOWNLOAD_FILE", data: base64OfText(plainText()), filename: "text", fileExtension: "txt" });
    });
    document.getElementById("upload").addEventListener("change", function (event) {
        var file = event.target.files[0];
        if (!file)
            return;
        post({ command: "UPLOAD_START" });
        file.text().then(function (text) {
            showText(text, false);
            post({ command: "UPLOAD_FINISH" });
        });
    });

    var section = document.body.dataset.section;
    if (section) {
        document.getElementById("editor-panel").hidden = true;
        var panel = document.getElementById("settings-" + section);
        if (panel)
            panel.hidden = false;
    } else {
        // Shown before READY, so that a text the app sends replaces it.
        var draft = keptDraft();
        if (draft)
            showText(draft, true);
    }
    post({ command: "READY" });
})();
