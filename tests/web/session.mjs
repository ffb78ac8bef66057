// SPDX-License-Identifier: GPL-3.0-or-later
// A session with kodrel.html from file://, typed and clicked as a person would, in Chromium or
// Firefox: the controls and their texts, Enter, the option group, the label-buttons by mouse
// and by key, the mask message, the About box, NOT, and where the focus goes after each; then
// the decimal separator of French and of English.
//   node session.mjs chromium|firefox PAGE

import { launch, fileUrl, openPage, values, activeId, clear, aboutIndent, run, OUT_OF_RANGE }
  from './support.mjs';

const [browserName, pageFile] = process.argv.slice(2);
const url = fileUrl(pageFile);

async function messageShown(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('message');
    return {
      open: dialog.open,
      caption: document.getElementById('messageCaption').textContent,
      text: document.getElementById('messageText').textContent,
      icon: !document.getElementById('messageIcon').hidden,
    };
  });
}

async function sourceCue(page) {
  return page.$$eval('.value-box', (boxes) => boxes.map((b) => b.classList.contains('source')));
}

async function readOnly(page) {
  return page.$$eval('.value-box', (boxes) => boxes.map((b) => b.readOnly));
}

async function checkControls(page, checks) {
  const found = await page.evaluate(() => {
    const text = (id) => document.getElementById(id)?.textContent.trim();
    const attribute = (id, name) => document.getElementById(id)?.getAttribute(name);
    return {
      lang: document.documentElement.lang,
      title: document.title,
      radios: [0, 1, 2, 3].map((i) => document.getElementById('optChoix' + i)?.type),
      options: [0, 1, 2, 3].map((i) => document.getElementById('optChoix' + i)?.parentElement.textContent.trim()),
      tips: ['txtValeur0', 'txtValeur1', 'txtValeur2', 'txtValeur3', 'txtMasque'].map((id) => attribute(id, 'title')),
      buttons: ['lblClick', 'lblNot', 'lblAbout', 'lblMasque0', 'lblMasque1', 'lblMasque2'].map((id) => [
        text(id), attribute(id, 'aria-keyshortcuts'), attribute(id, 'title'),
        document.getElementById(id)?.tabIndex]),
      frame: text('frmMasque-caption'),
      frameRole: attribute('frmMasque', 'role'),
      typing: ['txtValeur0', 'txtMasque'].map((id) => ['autocapitalize', 'autocorrect', 'spellcheck']
        .map((name) => attribute(id, name))),
      maskOrder: Array.from(document.querySelectorAll('#frmMasque button')).map((b) => b.id),
    };
  });
  checks.equal(found.lang, 'fr', 'the page is in French');
  checks.equal(found.title, 'Kodrel', 'title');
  checks.equal(found.radios, ['radio', 'radio', 'radio', 'radio'], 'options are radio inputs');
  checks.equal(found.options, ['Caractère', 'Code Ascii', 'Hexadécimal', 'Binaire'], 'option captions');
  checks.equal(found.tips, ['Ascii', 'Decimal', 'Hexadécimal', 'Binaire',
    'Entrez ici le masque binaire en hexadécimal'], 'tool tips of the boxes');
  checks.equal(found.buttons, [
    ['Convertir', 'Alt+C', 'Raccourci : Alt+C', -1], ['NOT', 'Alt+N', 'Raccourci : Alt+N', -1],
    ['About', 'F1', 'Raccourci : F1', -1], ['OR', 'Alt+O', 'Raccourci : Alt+O', -1],
    ['AND', 'Alt+A', 'Raccourci : Alt+A', -1], ['XOR', 'Alt+X', 'Raccourci : Alt+X', -1]],
  'label-buttons: captions, keys, tool tips, out of the tab order');
  checks.equal(found.frame, 'Masque binaire', 'frame caption');
  checks.equal(found.frameRole, 'group', 'the frame is a group');
  checks.equal(found.typing, [['off', 'off', 'false'], ['off', 'off', 'false']],
    'no autocapitalisation, autocorrection or spell checking');
  checks.equal(found.maskOrder, ['lblMasque1', 'lblMasque0', 'lblMasque2'],
    'mask buttons in screen order: AND, OR, XOR');
}

async function checkTabOrder(page, checks) {
  await page.focus('#txtValeur0');
  const order = [await activeId(page)];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await activeId(page));
  }
  checks.equal(order, ['txtValeur0', 'optChoix0', 'txtValeur1', 'txtValeur2', 'txtValeur3', 'txtMasque'],
    'tab order: the first box, the option group as one stop, the other boxes, the mask');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  checks.equal(await activeId(page), 'txtValeur3', 'Shift+Tab goes back');
}

async function checkConvert(page, checks) {
  await page.focus('#txtValeur0');
  await page.keyboard.type('AB');
  await page.keyboard.press('Enter');
  checks.equal(await values(page), ['AB', '16706', '4142', '0100000101000010', ''], 'Enter converts "AB"');
  checks.equal(await activeId(page), 'txtValeur0', 'the focus stays in the source box');

  await page.keyboard.type('CDEFGHIJKLM');
  await page.click('#lblClick');
  const [, decimal, hex] = await values(page);
  checks.equal([decimal, hex], [OUT_OF_RANGE, '4142434445464748494A4B4C4D'],
    'a click on Convertir converts 13 characters: the decimal is out of range');
  checks.equal(await activeId(page), 'txtValeur0', 'a label-button takes no focus');

  // Boxes 1 to 3 are drawn as non-source at start, yet take typing.
  checks.equal(await sourceCue(page), [true, false, false, false], 'source cue at start');
  checks.equal(await readOnly(page), [false, false, false, false], 'no box read-only at start');

  // Enter anywhere converts: on an option button, in the mask box.
  await clear(page, 'txtValeur0');
  await page.keyboard.type('A');
  await page.focus('#optChoix0');
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[1], '65', 'Enter on an option converts');
  await page.focus('#txtMasque');
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[4], '', 'Enter in the mask box types nothing into it');
}

async function checkOptions(page, checks) {
  await clear(page, 'txtValeur0');
  await page.keyboard.type('AB');
  await page.keyboard.press('Enter');
  await page.click('label[data-place="optChoix2"]');
  checks.equal(await values(page), ['', '', '4142', '', ''], 'choosing Hexadécimal keeps only its box');
  checks.equal(await readOnly(page), [true, true, false, true], 'the other boxes refuse typing');
  checks.equal(await sourceCue(page), [false, false, true, false], 'the source cue follows');
  checks.equal(await activeId(page), 'txtValeur2', 'the focus goes to the new source box');

  await page.focus('#txtValeur0');
  await page.keyboard.type('zz');
  checks.equal((await values(page))[0], '', 'a read-only box takes no typing');
  await page.keyboard.press('Enter');
  checks.equal(await values(page), ['AB', '16706', '4142', '0100000101000010', ''],
    'Enter in a read-only box converts from the source');

  // An arrow key in the group selects the next option and moves into its box.
  await page.focus('#optChoix2');
  await page.keyboard.press('ArrowDown');
  checks.equal(await activeId(page), 'txtValeur3', 'an arrow key moves the focus into the new source box');
  checks.equal(await values(page), ['', '', '', '0100000101000010', ''], 'the binary box keeps its text');
}

async function checkMask(page, checks) {
  await page.click('label[data-place="optChoix2"]');
  await page.keyboard.type('41');
  await page.focus('#txtMasque');
  await page.keyboard.type('100');
  await page.click('#lblMasque0');
  checks.equal(await values(page), ['\u0001A', '321', '141', '000101000001', '100'],
    'OR with a longer mask pads the value');
  checks.equal(await activeId(page), 'txtValeur2', 'the focus ends in the source box');

  await clear(page, 'txtMasque');
  await page.keyboard.type('0f');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Alt');
  checks.equal((await values(page))[2], '001', 'Alt+A applies AND');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyX');
  await page.keyboard.up('Alt');
  checks.equal((await values(page))[2], '00E', 'Alt+X applies XOR');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Alt');
  checks.equal((await values(page))[2], '00F', 'Alt+O applies OR');

  // An invalid mask: the message, modal; Enter only closes it, then the mask box has the focus.
  await clear(page, 'txtMasque');
  await page.keyboard.type('G');
  await page.click('#lblMasque1');
  checks.equal(await messageShown(page),
    { open: true, caption: 'Kodrel', text: 'Entrez un masque binaire valide', icon: false },
    'an invalid mask shows the message, without an icon');
  checks.equal(await activeId(page), 'messageOk', 'the message has the focus');
  const before = await values(page);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  await page.keyboard.press('Enter');
  checks.equal((await messageShown(page)).open, false, 'Enter closes the message');
  checks.equal(await values(page), before, 'no command ran while the message was open');
  checks.equal(await activeId(page), 'txtMasque', 'the mask box has the focus after the message');

  await page.click('#lblMasque0');
  await page.keyboard.press('Escape');
  checks.equal((await messageShown(page)).open, false, 'Escape closes the message');
  checks.equal(await activeId(page), 'txtMasque', 'the mask box has the focus after Escape');
}

async function checkNotAndAbout(page, checks) {
  await page.click('label[data-place="optChoix3"]');
  await clear(page, 'txtValeur3');
  await page.keyboard.type('01000001');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyN');
  await page.keyboard.up('Alt');
  checks.equal((await values(page)).slice(0, 4), ['\u00BE', '190', 'BE', '10111110'], 'Alt+N turns the bits over');
  await page.click('#lblNot');
  checks.equal((await values(page))[3], '01000001', 'NOT twice gives the value back');

  await page.keyboard.press('F1');
  const about = await messageShown(page);
  checks.equal([about.open, about.caption, about.icon], [true, 'A propos de ...', true],
    'F1 shows the About box, with the information icon');
  const lines = about.text.split('\n');
  checks.equal(lines.length, 5, 'the About text has five lines');
  checks.equal(lines[1].trim(), 'V2.10', 'the version line');
  const width = Math.max(...lines.map((line) => line.trim().length));
  checks.equal(lines.map((line) => line.length - line.trimStart().length),
    lines.map((line) => aboutIndent(width - line.trimStart().length)), 'the lines keep their centring');
  checks.ok(about.text.includes('Adresse e-mail : "'), 'the contact line');
  await page.keyboard.press('Escape');
  checks.equal(await activeId(page), 'txtValeur3', 'the focus comes back after About');

  // Escape with no message open does nothing.
  const before = await values(page);
  await page.keyboard.press('Escape');
  checks.equal(await values(page), before, 'Escape does nothing without a message');
  checks.equal(await activeId(page), 'txtValeur3', 'Escape leaves the focus');
}

// A tap on a label-button runs its command and leaves the focus where it was.
async function checkTouch(browser, checks) {
  const page = await openPage(browser, url, {
    before: (p) => p.setViewport({ width: 800, height: 600, hasTouch: true }),
  });
  await page.keyboard.type('AB');
  await page.tap('#lblClick');
  checks.equal((await values(page))[1], '16706', 'a tap on Convertir converts');
  checks.equal(await activeId(page), 'txtValeur0', 'a tapped label-button takes no focus');
  await page.close();
}

async function checkSeparator(browser, language, accepted, refused, checks) {
  const page = await openPage(browser, url, { language });
  await page.click('label[data-place="optChoix1"]');
  await page.keyboard.type(accepted);
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], '5', `${language}: "${accepted}" gives 5`);
  await clear(page, 'txtValeur1');
  await page.keyboard.type(refused);
  await page.keyboard.press('Enter');
  checks.equal((await values(page))[2], OUT_OF_RANGE, `${language}: "${refused}" is out of range`);
  await page.close();
}

run(`web_session_${browserName}`, async (checks) => {
  const browser = await launch(browserName, { language: 'fr-FR' });
  try {
    const page = await openPage(browser, url);
    checks.equal(await activeId(page), 'txtValeur0', 'the character box has the focus at start');
    await checkControls(page, checks);
    await checkTabOrder(page, checks);
    await checkConvert(page, checks);
    await checkOptions(page, checks);
    await checkMask(page, checks);
    await checkNotAndAbout(page, checks);
    checks.equal(page.errors, [], 'no script error');
    if (browserName === 'chromium') await checkTouch(browser, checks);
    await checkSeparator(browser, 'fr-FR', '5,0', '5.0', checks);
  } finally {
    await browser.close();
  }
  const english = await launch(browserName, { language: 'en-US' });
  try {
    await checkSeparator(english, 'en-US', '5.0', '5,0', checks);
  } finally {
    await english.close();
  }
});
