// The pages' socket to the program: it says hello with the pairing token
// from the address's fragment (the part after #, which never leaves the
// browser in a request line), and connects again after a drop.

// The token after # in the address; without one (a remote opened from a
// phone's home screen starts at /remote), the one this browser was last
// given by this program's address, which only its own pages can read.
const TOKEN_KEY = "scriptroller.token";

export function pairingToken() {
  const given = decodeURIComponent(location.hash.slice(1));
  try {
    if (given) localStorage.setItem(TOKEN_KEY, given);
    return given || localStorage.getItem(TOKEN_KEY) || "";
  } catch {
    return given;
  }
}

function forgetToken(token) {
  try {
    if (localStorage.getItem(TOKEN_KEY) === token) localStorage.removeItem(TOKEN_KEY);
  } catch {
    // Storage may be off; there is nothing to forget then.
  }
}

// Opens /ws and keeps it open. wants: {frames, state}. handlers: onMessage(event),
// onStatus(text, kind): kind "" (and no text) once a message comes, "connecting"
// while it tries to reach the program, "refused" when trying again cannot help;
// onOpen() as each socket opens.
export function keepSocketOpen(wants, handlers) {
  const token = pairingToken();
  if (!token) {
    handlers.onStatus("This address needs the token after #: open the address the program printed at start.", "refused");
    return;
  }
  let delayMs = 500;
  const connect = () => {
    const scheme = location.protocol === "https:" ? "wss:" : "ws:";
    const socket = new WebSocket(`${scheme}//${location.host}/ws`);
    socket.binaryType = "arraybuffer";
    let refused = false;
    socket.onopen = () => {
      socket.send(JSON.stringify({ token, frames: !!wants.frames, state: !!wants.state }));
      if (handlers.onOpen) handlers.onOpen();
    };
    socket.onmessage = (event) => {
      delayMs = 500;
      handlers.onStatus("", "");
      handlers.onMessage(event);
    };
    socket.onclose = (event) => {
      // 1008: the program does not know this token; trying again will not help.
      if (event.code === 1008) {
        refused = true;
        forgetToken(token);
        handlers.onStatus("The program does not know this token: open the address it printed at start.", "refused");
        return;
      }
      handlers.onStatus("Connecting to the program\u2026", "connecting");
      setTimeout(connect, delayMs);
      delayMs = Math.min(delayMs * 2, 5000);
    };
    socket.onerror = () => {
      if (!refused) socket.close();
    };
  };
  handlers.onStatus("Connecting to the program\u2026", "connecting");
  connect();
}
