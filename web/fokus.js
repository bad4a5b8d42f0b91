// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's behaviour: Начало runs the trick, compiled from trick/ to WebAssembly, and shows
// the guess or the error box; Выход puts the page back in its start state.
// The WebAssembly is a module of its own with no runtime around it: it asks the page only to
// be told of its memory's growth (the page reads the memory afresh each time anyway) and to
// exit, which it does only on a fault it cannot go on from (out of memory). web/make-site puts
// its bytes into this file, so that the page needs no second request and no wait for one:
// compiled and started at once, it is ready about as soon as the script has run. That, for a
// module this small, is sooner than a compilation that streams it in while it is fetched.
// A classic deferred script, not a module: it runs at the same point, after the page is
// parsed, but a browser starts it sooner. Its names are the page's own; guess() is what the
// tests call.

'use strict';

const ModuleBytes = '{{wasm}}';

const imports = {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
        proc_exit(code) {
            throw new WebAssembly.RuntimeError(`The trick stopped (${code})`);
        },
    },
};

function decoded(base64) {
    if (Uint8Array.fromBase64) {
        return Uint8Array.fromBase64(base64);
    }
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; ++at) {
        bytes[at] = binary.charCodeAt(at);
    }
    return bytes;
}

// Resolves to the module's exports, or rejects when this browser runs no WebAssembly (some
// turn it off, in a locked-down mode or by policy).
async function instantiate() {
    if (typeof WebAssembly !== 'object') {
        throw new Error('This browser runs no WebAssembly, which the page needs.');
    }
    const instance = new WebAssembly.Instance(new WebAssembly.Module(decoded(ModuleBytes)), imports);
    instance.exports._initialize();
    return instance.exports;
}

let trick = instantiate();
// A module that fails to load is reported when Начало needs it, not as an unhandled rejection.
trick.catch(() => {});

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Calls one of the module's functions on texts laid end to end in its memory (UTF-8), with
// their address and lengths; resolves to its status and its reply.
async function callModule(name, texts) {
    const module = await trick;
    const encoded = texts.map((text) => encoder.encode(text));
    const size = encoded.reduce((sum, bytes) => sum + bytes.length, 0);
    let status;
    try {
        const address = module.malloc(Math.max(size, 1));
        if (!address) {
            // Written as the box shows it: the module has no room to finish it.
            throw new RangeError('Out of memory.');
        }
        try {
            let at = address;
            for (const bytes of encoded) {
                new Uint8Array(module.memory.buffer).set(bytes, at);
                at += bytes.length;
            }
            status = module[name](address, ...encoded.map((bytes) => bytes.length));
        } finally {
            module.free(address);
        }
    } catch (error) {
        // The module stops only when its memory cannot grow. Stopped midway, it is not called
        // again: the next Начало gets a new one.
        if (error instanceof WebAssembly.RuntimeError) {
            trick = instantiate();
            trick.catch(() => {});
            throw new RangeError('Out of memory.');
        }
        throw error;
    }
    // Read only now: the memory may have grown, which replaces its buffer.
    const data = module.fokus_reply_data();
    const reply = decoder.decode(new Uint8Array(module.memory.buffer, data, module.fokus_reply_size()));
    return { status, reply };
}

// Runs the trick on the three typed texts. Resolves to {captions} or, for a text that is not
// a number, {message}; rejects when the module is out of memory.
async function guess(texts) {
    const { status, reply } = await callModule('fokus_guess', texts);
    return status === 0 ? { captions: reply.split('\n') } : { message: reply };
}

// The error box's text for a message, as the module finishes it for the desktop's box too: the
// full stop, and a very long message kept only at its two ends.
async function boxText(message) {
    return (await callModule('fokus_error_box_text', [message])).reply;
}

function byId(id) {
    return document.getElementById(id);
}

const edits = [byId('Edit1'), byId('Edit2'), byId('Edit3')];
const guessLines = byId('Guess');
const start = byId('Button1');
const errorBox = byId('ErrorBox');
const initialCaptions = [...guessLines.children].map((line) => line.textContent);

// One change of the live region, so that a screen reader reads the new guess once.
function showCaptions(captions) {
    guessLines.replaceChildren(...captions.map((caption, index) => {
        const line = document.createElement('p');
        line.id = `Label${index + 1}`;
        line.textContent = caption;
        return line;
    }));
}

// Closed by OK, Enter or Escape, the box gives the focus back to Начало, as on the desktop: a
// dialog gives it back to what had it when it opened, and a click on a button does not focus
// the button everywhere.
function showError(message) {
    byId('ErrorText').textContent = message;
    start.focus();
    errorBox.showModal();
}

async function startClick() {
    let outcome;
    try {
        outcome = await guess(edits.map((edit) => edit.value));
        if (!outcome.captions) {
            outcome.message = await boxText(outcome.message);
        }
    } catch (error) {
        // A module that did not load cannot finish the text; the loader's messages are short
        // and end in a full stop already.
        outcome = { message: String(error?.message ?? error) };
    }
    if (outcome.captions) {
        showCaptions(outcome.captions);
    } else {
        showError(outcome.message);
    }
}

function exitClick() {
    for (const edit of edits) {
        edit.value = '';
    }
    showCaptions(initialCaptions);
    // Closed where every browser lets a page close itself: a window opened by a script, and
    // an installed app's own window (one page in its history), which is the program's as the
    // desktop window is. A tab the person opened is theirs: there browsers refuse, with a
    // warning in the console, so the page stays in its start state.
    const installedApp = matchMedia('(display-mode: standalone)').matches && history.length === 1;
    if (window.opener || installedApp) {
        window.close();
    }
}

start.addEventListener('click', startClick);
byId('Button2').addEventListener('click', exitClick);
// Where a browser gives the focus back to nothing. The close event comes a moment after the
// box is gone: by then the person may have put the focus elsewhere, and it stays there.
errorBox.addEventListener('close', () => {
    if (document.activeElement === document.body || !document.activeElement) {
        start.focus();
    }
});

// The site kept for offline use, registered in a task after the load event: the registration
// is nothing Начало needs, and made within the event it held the event's end back by about
// 0.2 ms.
addEventListener('load', () => {
    setTimeout(() => {
        if ('serviceWorker' in navigator) {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        }
    });
});

// When Начало works: what scripts/bench measures.
trick.then(() => performance.mark('fokus-ready'), () => {});
