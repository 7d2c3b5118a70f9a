# Follows the link of one block in a series page in headless Chromium, driven
# over the DevTools protocol on a pipe (no library beyond Python's own), and
# reports what a reader sees: whether the block opened, whether every formula
# in it is typeset, where its top lies in the window, the milliseconds from the
# click to the first frame painted with the block complete, and a screenshot.
#   series_follow_link.py PAGE BLOCK_ID SCREENSHOT.png [address]
# With "address" the page is opened at PAGE#BLOCK_ID instead, as a link from
# another page does, and the time is counted from the page's start.
# Prints one line of JSON; the exit status is 0 when the browser answered.
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW = (1280, 1000)

# Clicks the block's link in the page's list of blocks and resolves, on the
# first frame after the block is open and holds no formula still waiting for
# its typesetting (a span of class "f" not marked "done"), with the time.
FOLLOW = """
new Promise(function(resolve){
  var id = %s, d = document.getElementById(id);
  var link = document.querySelector('nav a[href="#' + id + '"]');
  var start = %s ? 0 : performance.now();
  if (start > 0) link.click();
  function complete(){ return d.open && d.querySelectorAll('span.f:not(.done)').length === 0; }
  function check(){
    if (!complete()) { if (performance.now() - start > 60000) done(false); else requestAnimationFrame(check); return; }
    requestAnimationFrame(function(){ setTimeout(function(){ done(true); }, 0); });
  }
  function done(ok){
    resolve(JSON.stringify({complete: ok, ms: Math.round(performance.now() - start),
      top: Math.round(d.getBoundingClientRect().top), open: d.open,
      math: d.querySelectorAll('math').length, katex: d.querySelectorAll('.katex').length,
      raw: d.querySelectorAll('span.f:not(.done)').length, scrollY: Math.round(window.scrollY)}));
  }
  check();
})
"""


class Browser:
    def __init__(self, profile):
        self.to_browser_read, self.to_browser = os.pipe()
        self.from_browser, self.from_browser_write = os.pipe()
        command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--hide-scrollbars", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                   "--window-size=%d,%d" % WINDOW]
        if os.getuid() == 0:
            command.append("--no-sandbox")  # the sandbox cannot start as root

        def pipes():
            os.dup2(self.to_browser_read, 3)
            os.dup2(self.from_browser_write, 4)

        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=pipes, pass_fds=(3, 4))
        os.close(self.to_browser_read)
        os.close(self.from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self.read_message()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer["result"]
            self.events.append(answer)

    def wait_event(self, method, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            for k, event in enumerate(self.events):
                if event.get("method") == method:
                    del self.events[k]
                    return event
            self.events.append(self.read_message())
        raise RuntimeError("no " + method)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def main(page, block, screenshot, mode="click"):
    profile = tempfile.mkdtemp(prefix="series-follow-")
    browser = Browser(profile)
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        browser.call("Page.enable", session=session)
        started = time.time()
        address = "file://" + os.path.abspath(page) + ("#" + block if mode == "address" else "")
        browser.call("Page.navigate", {"url": address}, session=session)
        browser.wait_event("Page.loadEventFired")
        loaded = time.time() - started
        value = browser.call("Runtime.evaluate", {"expression": FOLLOW % (json.dumps(block), "true" if mode == "address" else "false"), "awaitPromise": True,
                                                  "returnByValue": True}, session=session)
        result = json.loads(value["result"]["value"])
        result["load_ms"] = round(1000 * loaded)
        shot = browser.call("Page.captureScreenshot", {"format": "png"}, session=session)
        with open(screenshot, "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        print(json.dumps(result))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:5])
