// The saver on the page: a canvas of the window's device pixels, which the
// program paints; the time, the size and the input go to the program, which
// says when to wake and whether an input ends the saver.
//
// The canvas holds at most an 8K screen's pixels (7680 x 4320), the most a
// screen has: a window larger than that, spread over several screens, is
// drawn at that many and scaled up by the browser, since its frame in the
// program's memory would take a good part of all the page may have.
const CANVAS_MOST_PIXELS = 7680 * 4320;

const SaverPage = {
  canvas: null,
  context: null,
  image: null,
  timer: 0,
  running: false,
  started: false,
  width: 0,
  height: 0,
  pixelRatio: 1, // canvas pixels a CSS pixel: the device's, or fewer past the cap

  open() {
    this.canvas = document.getElementById("saver");
    this.canvas.hidden = false;
    // Desynchronized: the browser shows each change without compositing the
    // whole canvas again (a third less CPU in Chromium).
    this.context = this.canvas.getContext("2d", { alpha: false, desynchronized: true });
    this.watchSize();
    this.listen();
  },

  // A new run: the title card first. The first size comes from the observer.
  start() {
    this.running = true;
    document.documentElement.classList.add("running");
    document.getElementById("again").hidden = true;
    this.setCanvasSize();
    _zomka_saver_start(this.width, this.height, this.pixelRatio);
    _zomka_saver_hidden(document.hidden ? 1 : 0, performance.now());
    this.wake();
  },

  end() {
    this.running = false;
    clearTimeout(this.timer);
    document.documentElement.classList.remove("running");
    document.getElementById("again").hidden = false;
    if (document.fullscreenElement)
      document.exitFullscreen().catch(() => {});
  },

  wake() {
    clearTimeout(this.timer);
    if (!this.running)
      return;
    // Not every browser says when the ratio alone changes (Chromium's emulation does not).
    if (devicePixelRatio !== this.ratio)
      this.resized(null);
    const next = _zomka_saver_wake(performance.now());
    if (next >= 0)
      this.timer = setTimeout(() => this.wake(), Math.max(0, next - performance.now()));
  },

  // The frame's rectangle onto the canvas; the image is a view of the
  // program's memory, made again when that grows or the frame moves.
  paint(bits, width, height, x, y, w, h) {
    if (!this.image || this.image.data.buffer !== HEAPU8.buffer || this.image.data.byteOffset !== bits
        || this.image.width !== width || this.image.height !== height)
      this.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, bits, width * height * 4), width, height);
    this.context.putImageData(this.image, 0, 0, x, y, w, h);
  },

  setCanvasSize() {
    if (this.canvas.width !== this.width)
      this.canvas.width = this.width;
    if (this.canvas.height !== this.height)
      this.canvas.height = this.height;
  },

  // The canvas covers the window; its size in device pixels, exactly where
  // the browser says it (device-pixel-content-box), else rounded. A box
  // further off than rounding is one that missed the ratio (Chromium's
  // emulated ratios do).
  measured(entry) {
    const rect = this.canvas.getBoundingClientRect();
    const width = Math.round(rect.width * devicePixelRatio), height = Math.round(rect.height * devicePixelRatio);
    const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1)
      return [box.inlineSize, box.blockSize];
    return [width, height];
  },

  resized(entry) {
    const [deviceWidth, deviceHeight] = this.measured(entry);
    const fit = Math.min(1, Math.sqrt(CANVAS_MOST_PIXELS / (deviceWidth * deviceHeight)));
    const width = Math.max(1, Math.floor(deviceWidth * fit)), height = Math.max(1, Math.floor(deviceHeight * fit));
    if (width === this.width && height === this.height && this.started && this.ratio === devicePixelRatio)
      return;
    this.width = width;
    this.height = height;
    this.ratio = devicePixelRatio;
    this.pixelRatio = devicePixelRatio * fit;
    if (!this.started) {
      this.started = true;
      this.start();
    } else if (this.running) {
      this.setCanvasSize();
      _zomka_saver_reshape(width, height, this.pixelRatio);
    }
  },

  watchSize() {
    const observer = new ResizeObserver((entries) => this.resized(entries[entries.length - 1]));
    try {
      observer.observe(this.canvas, { box: "device-pixel-content-box" });
    } catch (error) {
      observer.observe(this.canvas);
    }
    // A move to a screen of another ratio that keeps the CSS size.
    const watchRatio = () => {
      this.ratioQuery = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
      this.ratioQuery.addEventListener("change", () => {
        this.resized(null);
        watchRatio();
      }, { once: true });
    };
    watchRatio();
  },

  listen() {
    const now = () => performance.now();
    const ended = (ends) => {
      if (ends)
        this.end();
    };
    addEventListener("keydown", (event) => {
      if (this.running)
        ended(_zomka_saver_key());
      else if (!event.repeat)
        this.start();
    }, true);
    addEventListener("pointerdown", (event) => {
      if (this.running) {
        ended(_zomka_saver_button());
      } else {
        // Browsers allow full screen only on a user's gesture, as this is.
        if (event.button === 0 && document.documentElement.requestFullscreen)
          document.documentElement.requestFullscreen().catch(() => {});
        this.start();
      }
    }, true);
    addEventListener("pointermove", (event) => {
      if (this.running)
        ended(_zomka_saver_move(event.clientX * this.pixelRatio, event.clientY * this.pixelRatio, event.timeStamp));
    }, true);
    addEventListener("wheel", () => {
      if (this.running)
        ended(_zomka_saver_button());
    }, { capture: true, passive: true });
    addEventListener("contextmenu", (event) => event.preventDefault(), true);
    // In full screen the browser takes Escape to leave it: input like a key.
    document.addEventListener("fullscreenchange", () => {
      if (this.running && !document.fullscreenElement)
        ended(_zomka_saver_key());
    });
    document.addEventListener("visibilitychange", () => {
      if (!this.running)
        return;
      _zomka_saver_hidden(document.hidden ? 1 : 0, now());
      this.wake();
    });
  },
};
