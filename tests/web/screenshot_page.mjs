// Takes the README's picture of the lesson in the browser: the page in headless Chromium at a scene's key wait.
//
//   node tests/web/screenshot_page.mjs <build>/web/page OUT.png [SCENE [QUERY]]   (default show_atlantic_crossing)
//
// QUERY adds to the address, "text=1" for the words under the screen.
import { launchChromium, missingPrerequisite, startServer, waitForEvent } from './browser.mjs';

const [pageDir, out, scene = 'show_atlantic_crossing', query = ''] = process.argv.slice(2);
const missing = await missingPrerequisite(pageDir);
if (missing || !out) {
  console.error(missing || 'usage: screenshot_page.mjs PAGE_DIR OUT.png [SCENE]');
  process.exit(1);
}
const server = await startServer(pageDir);
const browser = await launchChromium();
try {
  // Room for the screen at twice its size above the keys' bar, with a margin; more with the words shown.
  const textShown = /(^|&)text=1/.test(query);
  const page = await browser.newPage({ viewport: { width: 1320, height: textShown ? 1324 : 1064 } });
  await page.addInitScript(() => { window.lavorelEventLog = []; });
  await page.goto(`${server.url}?scene=${encodeURIComponent(scene)}${query ? '&' + query : ''}`);
  await waitForEvent(page, /^wait key$/, 0, 60000);
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  server.stop();
}
