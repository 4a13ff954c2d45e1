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

# The element that has the keyboard's focus: its tag, and whether it is a text input.
FOCUSED = r"""
(() => {
  const e = document.activeElement;
  return { tag: e ? e.tagName : null,
           typing: !!e && (e.tagName === "INPUT" || e.tagName === "TEXTAREA") };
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
