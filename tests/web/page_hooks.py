"""What the test and the bench add to the game's page before its own scripts run."""

# Notes the page's first picture: the first draw call on a canvas (WebGL or 2D), then the
# start of the next frame, the one that shows it. Times are performance.now() values, counted
# from the start of the page's navigation.
FIRST_PICTURE = r"""
(() => {
  const marks = (window.__tdPicture = { firstDraw: null, shown: null });
  const note = () => {
    if (marks.firstDraw !== null) return;
    marks.firstDraw = performance.now();
    requestAnimationFrame(() => { marks.shown = performance.now(); });
  };
  const wrap = (proto, names) => {
    if (!proto) return;
    for (const name of names) {
      const original = proto[name];
      if (typeof original !== "function") continue;
      proto[name] = function (...args) { note(); return original.apply(this, args); };
    }
  };
  wrap(window.WebGLRenderingContext && WebGLRenderingContext.prototype,
       ["drawArrays", "drawElements"]);
  wrap(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype,
       ["drawArrays", "drawElements", "drawRangeElements"]);
  wrap(window.CanvasRenderingContext2D && CanvasRenderingContext2D.prototype,
       ["drawImage", "putImageData"]);
})();
"""

# Notes each element given the focus by a script, and the event being handled then: a
# phone's browser raises its keyboard only for a focus given within the tap's own event.
FOCUS_CALLS = r"""
(() => {
  const calls = (window.__tdFocusCalls = []);
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function (...args) {
    calls.push({ tag: this.tagName, during: window.event ? window.event.type : null });
    return focus.apply(this, args);
  };
})();
"""

# The element that has the keyboard's focus: its tag, whether it is a text input, and the
# event during which a script last gave a text input the focus.
FOCUSED = r"""
(() => {
  const e = document.activeElement;
  const given = (window.__tdFocusCalls || []).filter(
      (c) => c.tag === "INPUT" || c.tag === "TEXTAREA");
  return { tag: e ? e.tagName : null,
           typing: !!e && (e.tagName === "INPUT" || e.tagName === "TEXTAREA"),
           during: given.length ? given[given.length - 1].during : null };
})()
"""

# The canvas the game draws on, against the window it fills.
CANVAS = r"""
(() => {
  const c = document.querySelector("canvas");
  return c && { width: c.width, height: c.height, cssWidth: c.clientWidth,
                cssHeight: c.clientHeight, innerWidth, innerHeight,
                ratio: devicePixelRatio };
})()
"""

# The page's audio context as a browser that lets sound start only with a gesture has it (a
# headless one starts it at once): it opens suspended, and resume() does nothing outside the
# short while after a tap, a click or a key.
GESTURE_FOR_SOUND = r"""
(() => {
  const Real = window.AudioContext;
  if (!Real) return;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.__opening = super.suspend();
    }
    resume() {
      if (!navigator.userActivation.isActive) return new Promise(() => {});
      return this.__opening.then(() => super.resume());
    }
  };
})();
"""
