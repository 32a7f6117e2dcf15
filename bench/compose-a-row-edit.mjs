// What composing the sheet costs after a keystroke in one crew cell, outside
// the app: the sections whose inputs changed composed again and the changed
// rows found, for the large sheet at 80, 300 and 1,000 crew. Should not grow
// with the number of rows. Prints median and 95th percentile over 300 edits.
//
//   node bench/compose-a-row-edit.mjs
import { bigSheet } from '../tests/engine/big-sheet.js';
import { composeSections } from '../editor/output/compose/index.js';
import { changedRows } from '../editor/output/compose/section-parts.js';
import { state } from '../editor/model/state.js';

const EDITS = 300;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function measure(crewCount) {
  const sheet = bigSheet();
  sheet.crew = Array.from({ length: crewCount }, (_, i) => ({ ...structuredClone(sheet.crew[i % sheet.crew.length]), name: `Crew Member ${i + 1}` }));
  state.data = sheet;
  const row = sheet.crew[Math.floor(crewCount / 2)];
  let last = composeSections(sheet);
  const samples = [];
  for (let i = 0; i < EDITS; i++) {
    row.name = `Crew Member ${i % 2 ? '' : 'x'}`;
    const started = performance.now();
    const now = composeSections(sheet, last);
    now.forEach((section, s) => changedRows(last[s].parts, section.parts));
    samples.push(performance.now() - started);
    last = now;
  }
  console.log(`${crewCount} crew: composing after a crew-cell keystroke over ${EDITS}: ` +
    `median ${percentile(samples, 50).toFixed(2)} ms, p95 ${percentile(samples, 95).toFixed(2)} ms`);
}

for (const crewCount of [80, 300, 1000]) measure(crewCount);
