// Touches through the DevTools protocol, as a phone's fingers reach the page.
export async function touchSession(page) {
  const cdp = await page.target().createCDPSession();
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y, id = 0]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
  });
  return {
    cdp,
    down: (points) => send("touchStart", points),
    move: (points) => send("touchMove", points),
    up: () => send("touchEnd", []),  // every finger
    lift: (points) => send("touchEnd", points),  // those fingers only; the others stay down
    async tap(x, y) {
      await send("touchStart", [[x, y]]);
      await new Promise((r) => setTimeout(r, 250));
      await send("touchEnd", []);
    },
  };
}
