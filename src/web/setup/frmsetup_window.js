// The settings dialog, せっていがめん, as elements of the page. The program
// lays them out from the design table and runs the dialog's procedures; this
// makes the elements, shows what the program sets and hands it the user's
// clicks, drags and keys.
const SetupPage = {
  Kind: { CommandButton: 0, Label: 1, ScrollBar: 2, PictureBox: 3, CheckBox: 4 },
  // The bar's requests and keys, as the program numbers them (ScrollRequest, ScrollKey).
  Request: { LineLeft: 0, LineRight: 1, PageLeft: 2, PageRight: 3, Track: 6, Release: 7 },
  BarKeys: ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"],
  // The faces of the design, and the forms' default for controls without one.
  Faces: { "ＭＳ ゴシック": "gothic", "Arial Rounded MT Bold": "rounded" },
  DefaultFont: { face: "gothic-p", points: 9 },

  frame: null,
  client: null,
  controls: [], // by place in the design table
  focusRing: [], // the elements that take the focus, in tab order

  colour(value) {
    return `rgb(${value & 0xff}, ${(value >> 8) & 0xff}, ${(value >> 16) & 0xff})`;
  },

  // The dialog's window: a fixed frame with a caption bar around a client
  // area of the design's size.
  open(caption, width, height, back) {
    document.documentElement.classList.add("setup");
    const page = document.getElementById("setup");
    page.hidden = false;
    this.frame = this.element("div", "dialog", page);
    this.element("div", "caption gothic-p", this.frame).textContent = caption;
    this.client = this.element("div", "client", this.frame);
    this.client.style.width = `${width}px`;
    this.client.style.height = `${height}px`;
    if (back >= 0)
      this.client.style.background = this.colour(back);
    this.frame.addEventListener("keydown", (event) => this.walk(event));
    this.makeChoiceBox(page);
    this.makeHelp(page);
    this.makeFailureBox(page);
    // The first control of the tab order holds the focus once the program is done.
    setTimeout(() => this.focusRing.length && this.focusRing[0].focus());
  },

  element(tag, className, parent) {
    const made = document.createElement(tag);
    made.className = className;
    parent.appendChild(made);
    return made;
  },

  addControl(index, design) {
    const kinds = this.Kind;
    let control;
    switch (design.kind) {
    case kinds.CommandButton:
      control = this.element("button", "button", this.client);
      control.textContent = design.caption;
      control.addEventListener("click", () => _zomka_setup_click(index));
      break;
    case kinds.ScrollBar:
      control = this.makeBar(index, design);
      break;
    case kinds.PictureBox:
      control = this.element("div", design.border ? "picture bordered" : "picture", this.client);
      control.addEventListener("pointerdown", () => control.focus());
      break;
    case kinds.CheckBox: {
      control = this.element("label", "check", this.client);
      const box = this.element("input", "", control);
      box.type = "checkbox";
      box.addEventListener("change", () => _zomka_setup_checked());
      this.element("span", "", control).textContent = design.caption;
      control.box = box;
      break;
    }
    default:
      control = this.element("div", design.centred ? "label centred" : "label", this.client);
      control.textContent = design.caption;
    }
    const style = control.style;
    style.left = `${design.left}px`;
    style.top = `${design.top}px`;
    style.width = `${design.width}px`;
    style.height = `${design.height}px`;
    if (design.back >= 0)
      style.background = this.colour(design.back);
    if (design.fore >= 0)
      style.color = this.colour(design.fore);
    const font = design.face ? { face: this.Faces[design.face] || "gothic", points: design.points } : this.DefaultFont;
    control.classList.add(font.face);
    style.fontSize = `${font.points}pt`;
    style.fontWeight = design.bold ? "bold" : "normal";
    control.dataset.name = design.name;
    if (design.takesFocus) {
      const focusable = control.box || control;
      focusable.tabIndex = 0;
      this.focusRing.push(focusable);
    }
    this.controls[index] = control;
  },

  // Tab and Shift+Tab go round the controls in the design's tab order.
  walk(event) {
    if (event.key !== "Tab" || this.focusRing.length === 0)
      return;
    event.preventDefault();
    const at = this.focusRing.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = at < 0 ? 0 : (at + step + this.focusRing.length) % this.focusRing.length;
    this.focusRing[next].focus();
  },

  // A horizontal scroll bar: two arrows and a thumb on a track. The value is
  // the program's, and so is what each request and key does to it; this asks
  // and shows where it is.
  makeBar(index, design) {
    const bar = this.element("div", "bar", this.client);
    const left = this.element("div", "arrow left", bar);
    const track = this.element("div", "track", bar);
    const thumb = this.element("div", "thumb", track);
    const right = this.element("div", "arrow right", bar);
    Object.assign(bar, { min: design.min, max: design.max, value: design.value, thumb, track });
    const ask = (request, value = 0) => _zomka_setup_bar(index, request, value);
    const requests = this.Request;

    bar.addEventListener("keydown", (event) => {
      const key = this.BarKeys.indexOf(event.key);
      if (key < 0)
        return;
      event.preventDefault();
      _zomka_setup_bar_key(index, key);
    });

    // Held arrows and track repeat, as the desktop's do.
    let repeat = 0;
    const stop = () => {
      clearTimeout(repeat);
      repeat = 0;
    };
    const hold = (step, again) => {
      step();
      const next = () => {
        if (again()) {
          step();
          repeat = setTimeout(next, 50);
        }
      };
      repeat = setTimeout(next, 350);
    };
    const thumbWidth = () => thumb.offsetWidth;
    const valueAt = (x) => {
      const room = track.clientWidth - thumbWidth();
      const fraction = room > 0 ? (x - track.getBoundingClientRect().left - bar.grab) / room : 0;
      return Math.round(bar.min + Math.min(1, Math.max(0, fraction)) * (bar.max - bar.min));
    };
    bar.addEventListener("pointerdown", (event) => {
      if (event.button !== 0)
        return;
      event.preventDefault();
      bar.focus();
      bar.setPointerCapture(event.pointerId);
      if (event.target === left) {
        hold(() => ask(requests.LineLeft), () => true);
      } else if (event.target === right) {
        hold(() => ask(requests.LineRight), () => true);
      } else if (event.target === thumb) {
        bar.grab = event.clientX - thumb.getBoundingClientRect().left;
        bar.dragging = true;
      } else {
        const side = () => {
          const at = thumb.getBoundingClientRect();
          return bar.pointerX < at.left ? -1 : bar.pointerX >= at.right ? 1 : 0;
        };
        bar.pointerX = event.clientX;
        const towards = side();
        if (towards !== 0)
          hold(() => ask(towards < 0 ? requests.PageLeft : requests.PageRight), () => side() === towards);
      }
    });
    bar.addEventListener("pointermove", (event) => {
      bar.pointerX = event.clientX;
      if (bar.dragging)
        ask(requests.Track, valueAt(event.clientX));
    });
    const release = (event) => {
      stop();
      if (bar.dragging) {
        bar.dragging = false;
        ask(requests.Release, valueAt(event.clientX));
      }
    };
    bar.addEventListener("pointerup", release);
    bar.addEventListener("pointercancel", release);
    requestAnimationFrame(() => this.placeThumb(bar));
    return bar;
  },

  placeThumb(bar) {
    const room = bar.track.clientWidth - bar.thumb.offsetWidth;
    const fraction = bar.max > bar.min ? (bar.value - bar.min) / (bar.max - bar.min) : 0;
    bar.thumb.style.left = `${Math.round(fraction * room)}px`;
  },

  barValue(index, value) {
    const bar = this.controls[index];
    bar.value = value;
    this.placeThumb(bar);
  },

  caption(index, text) {
    this.controls[index].textContent = text;
  },

  checked(index) {
    return this.controls[index].box.checked;
  },

  check(index, checked) {
    this.controls[index].box.checked = checked;
  },

  backColour(index, colour) {
    this.controls[index].style.background = this.colour(colour);
  },

  // Where the forms run time would put the window, kept on the page.
  move(left, top) {
    this.frame.style.left = `${Math.max(0, left)}px`;
    this.frame.style.top = `${Math.max(0, top)}px`;
  },

  // 戻る: back where the user came from, or to the saver.
  leave() {
    if (document.referrer || history.length > 1)
      history.back();
    else
      location.replace(location.pathname);
  },

  // The address that holds the choice, for a host that keeps no storage.
  makeChoiceBox(page) {
    const box = this.element("div", "choice gothic-p", page);
    this.element("span", "", box).textContent = "この設定の URL: ";
    this.choiceField = this.element("input", "", box);
    this.choiceField.readOnly = true;
    this.choiceField.addEventListener("focus", () => this.choiceField.select());
  },

  choice(query) {
    this.choiceField.value = `${location.href.split(/[?#]/)[0]}?${query}`;
  },

  // The help file's text in a window of the page's own, as on Windows.
  makeHelp(page) {
    this.helpWindow = this.element("div", "help", page);
    this.helpWindow.hidden = true;
    const caption = this.element("div", "caption gothic-p", this.helpWindow);
    caption.textContent = "ゾムカ君の行進 ヘルプ";
    const close = this.element("button", "close", caption);
    close.textContent = "×";
    close.title = "閉じる";
    close.addEventListener("click", () => this.closeHelp());
    this.helpText = this.element("div", "text gothic", this.helpWindow);
    this.helpText.textContent = document.getElementById("help-text").content.textContent.trim();
    this.helpText.tabIndex = 0;
    this.helpWindow.addEventListener("keydown", (event) => {
      if (event.key === "Escape")
        this.closeHelp();
    });
  },

  help() {
    this.helpWindow.hidden = false;
    this.helpText.focus();
  },

  closeHelp() {
    this.helpWindow.hidden = true;
    this.focusNamed("HELP");
  },

  focusNamed(name) {
    const control = this.focusRing.find((element) => (element.closest("[data-name]") || element).dataset.name === name);
    if (control)
      control.focus();
  },

  // A failed save is said in a message box over the dialog, which stays.
  makeFailureBox(page) {
    this.failureBox = this.element("div", "failure", page);
    this.failureBox.hidden = true;
    this.failureBox.setAttribute("role", "alertdialog");
    this.element("div", "caption gothic-p", this.failureBox).textContent = "ゾムカ君の行進";
    this.failureText = this.element("p", "gothic-p", this.failureBox);
    const ok = this.element("button", "button gothic-p", this.failureBox);
    ok.textContent = "OK";
    ok.addEventListener("click", () => {
      this.failureBox.hidden = true;
      this.focusNamed("OK");
    });
    this.failureBox.addEventListener("keydown", (event) => {
      if (event.key === "Escape")
        ok.click();
    });
    this.failureOk = ok;
  },

  failure(message) {
    this.failureText.textContent = message;
    this.failureBox.hidden = false;
    this.failureOk.focus();
  },
};
