// What the voice does (the state report's voice fields), in a line at the
// foot of the page while a voice was asked for: listening, following,
// holding, or why there is none. A page with buttons there gives the line a
// place of its own among its readings (into), so that it covers none.
const words = { listening: "Voice: listening", following: "Voice: following", holding: "Voice: holding" };
let line = null;

export function showVoice(state, { into = null } = {}) {
  const voice = state && state.voice;
  if (!voice) {
    if (line) line.hidden = true;
    return;
  }
  if (!line) {
    line = document.createElement(into ? "span" : "p");
    line.id = "voice-state";
    line.setAttribute("aria-live", "polite");
    if (into) {
      into.append(line);
    } else {
      Object.assign(line.style, {
        position: "fixed", left: "0.5em", bottom: "0.5em", margin: "0", padding: "0.2em 0.5em",
        font: "0.9rem sans-serif", color: "#fff", background: "rgba(0, 0, 0, 0.6)", borderRadius: "0.3em",
      });
      document.body.append(line);
    }
  }
  line.hidden = false;
  line.textContent = voice.state === "off" ? `No voice: ${voice.fault}` : words[voice.state] || "";
}
