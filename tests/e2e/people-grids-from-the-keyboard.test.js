// The crew grid and the day tabs used from the keyboard in the running app:
// real key presses, redraws that keep the focus where the producer works, and
// pinned columns that keep role, name and × in view while the days scroll.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { pressKeysIn, windowTitle } from './editor-actions.js';
import { bigSheet } from '../engine/big-sheet.js';

function seedSheet(sandbox) {
  const sheet = bigSheet();
  sheet.id = 'cs_1718000000000_keys1';
  sheet.crew = sheet.crew.slice(0, 6);
  Object.assign(sheet.crew[0], { role: 'wardrobe stylist', mobile: '0410 555 101' });
  sheet.cast = sheet.cast.slice(0, 1);
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  return sheet;
}

// Where the focus is: the control's focus key, and the name of its crew row or its text.
const focusIs = (app) =>
  app.run(() => {
    const active = document.activeElement;
    const row = active.closest('#crewBody tr[data-row-index]');
    return {
      key: active.dataset.focusKey ?? null,
      row: row ? row.querySelector('[data-focus-key="name"]').value : active.textContent,
    };
  });

async function press(app, selector, key, done, what) {
  await app.run((sel) => document.querySelector(sel).focus(), selector);
  await pressKeysIn(await windowTitle(app), [key]);
  await app.waitUntil(done, what);
}

const crewNames = (app) => app.run(() => [...document.querySelectorAll('#crewBody [data-focus-key="name"]')].map((input) => input.value));

appTest('redraws keep the keyboard focus on the control, or on the next row\'s after a delete', async (sandbox) => {
  const sheet = seedSheet(sandbox);
  const app = await sandbox.launch();
  const names = sheet.crew.map((person) => person.name);
  const day2 = `switch-${sheet.days[1].id}`;
  assert.deepEqual(await app.run(() => [document.getElementById("crewCount").textContent, document.getElementById("castCount").textContent]), ['6 people', '1 person']);

  const steps = [
    {
      what: 'Space on a day switch turns it and keeps it focused',
      selector: `#crewBody tr[data-row-index="2"] [data-focus-key="${day2}"]`,
      key: 'space',
      done: new Function(`return document.querySelector('#crewBody tr[data-row-index="2"] [data-focus-key="${day2}"]').getAttribute('aria-pressed') === 'false';`),
      focus: { key: day2, row: names[2] },
    },
    {
      what: 'Enter on a row\'s × moves the focus to the next row\'s ×',
      selector: '#crewBody tr[data-row-index="1"] .row-delete',
      key: 'Return',
      done: () => document.querySelectorAll('#crewBody tr[data-row-index]').length === 5,
      focus: { key: 'delete', row: names[2] },
    },
    {
      what: 'Enter on the last row\'s × moves the focus to the row before',
      selector: '#crewBody tr[data-row-index="4"] .row-delete',
      key: 'Return',
      done: () => document.querySelectorAll('#crewBody tr[data-row-index]').length === 4,
      focus: { key: 'delete', row: names[4] },
    },
    {
      what: 'Space on a day tab selects the day and keeps the tab focused',
      selector: `#dayTabs [data-day-id="${sheet.days[2].id}"]`,
      key: 'space',
      done: new Function(`return document.querySelector('#dayTabs [data-day-id="${sheet.days[2].id}"]').classList.contains('active');`),
      focus: { key: `day-${sheet.days[2].id}`, row: sheet.days[2].label },
    },
  ];
  for (const { what, selector, key, done, focus } of steps) {
    await press(app, selector, key, done, what);
    assert.deepEqual(await focusIs(app), focus, what);
  }
  assert.deepEqual(await crewNames(app), [names[0], names[2], names[3], names[4]]);
  await app.quit();
});

appTest('with the last day scrolled into view, role, name and × stay in view and values are not cut', async (sandbox) => {
  seedSheet(sandbox);
  const app = await sandbox.launch();
  const view = await app.run(() => {
    const row = document.querySelector('#crewBody tr[data-row-index="0"]');
    const wrap = row.closest('.table-wrap');
    const lastCall = [...row.querySelectorAll('.cell-call')].at(-1);
    lastCall.scrollIntoView({ block: 'center', inline: 'nearest' });
    const frame = wrap.getBoundingClientRect();
    const inView = (el) => {
      const box = el.getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return box.left >= frame.left - 0.5 && box.right <= frame.right + 0.5 && el.contains(hit);
    };
    const field = (key) => row.querySelector(`[data-focus-key="${key}"]`);
    const whole = (el) => el.scrollWidth <= el.clientWidth;
    return {
      scrolled: wrap.scrollLeft > 0,
      shown: [lastCall, field('role'), field('name'), row.querySelector('.row-delete')].map(inView),
      whole: [field('role'), field('mobile')].map(whole),
    };
  });
  assert.deepEqual(view, { scrolled: true, shown: [true, true, true, true], whole: [true, true] });
  await app.quit();
});
