import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeSections } from '../../../editor/output/compose/index.js';
import { composeTracked, isCurrent, trackingPass } from '../../../editor/output/compose/tracked.js';
import { sheet } from './sheet-html.js';

// A fresh string on every call: equal texts, different strings.
const logo = (last = 'A') => `data:image/png;base64,${'A'.repeat(2_000_000)}${last}`;

function crewSheet() {
  return sheet({
    crew: [
      { role: 'Director', name: 'Ada Brook', days: { 1: { required: true, calltime: '0700' } } },
      { role: 'Gaffer', name: 'Cy Lane', days: { 1: { required: true, calltime: '' } } },
    ],
  });
}

// Each edit, and the containers that must be composed again after it (null:
// not pinned here, only the markup).
const CASES = [
  ['a value deep inside a list', (d) => { d.crew[0].days[1].calltime = '0730'; }, ['page2', 'page6']],
  ['a field added to a record in a list', (d) => { d.crew[0].nickname = 'Ada'; }, ['page2', 'page6']],
  ['a field no section prints added to a record part', (d) => { d.job.season = 'Spring'; }, []],
  ['the job title', (d) => { d.job.title += 'x'; }, ['page1']],
  ['a brand policy text', (d) => { d.brand.sustainability += 'x'; }, ['page1']],
  ['a brand field printed by several sections', (d) => { d.brand.companyName = 'Other Co'; }, ['page1', 'page7']],
  ['an override of a brand policy', (d) => { d.overrides.safety = 'Hard hats on set.'; }, ['page6']],
  ['a brand override set to the brand value', (d) => { d.overrides.confidentiality = d.brand.confidentiality; }, ['page2']],
  ['the brand no longer a record', (d) => { d.brand = null; }, ['page1', 'page2', 'page6', 'page7']],
  ['a field deleted from a record', (d) => { delete d.job.product; }, ['page1', 'page7']],
  ['a call time the proposed crew calls come from', (d) => { d.days[0].calltimes = [{ label: 'Crew call', time: '0615', location: '' }]; }, null],
  ['a row added', (d) => { d.crew.push({ role: 'DOP', name: 'Bo', days: {} }); }, ['page2', 'page6']],
  ['a part that was absent', (d) => { d._equipExtra = ['Drone']; }, ['page6']],
  ['a part replaced by an equal copy', (d) => { d.crew = structuredClone(d.crew); }, []],
  ['nothing', () => {}, []],
];

test('a section is composed again exactly when a part of the record it read has changed', async (t) => {
  for (const [what, edit, recomposed] of CASES) {
    await t.test(what, () => {
      const data = crewSheet();
      const first = composeSections(data);
      edit(data);
      const again = composeSections(data, first);
      if (recomposed) assert.deepEqual(again.filter((s, i) => s !== first[i]).map((s) => s.id), recomposed);
      // A copy has records never seen before, so nothing composed earlier is reused.
      const afresh = composeSections(structuredClone(data));
      assert.deepEqual(again.map((s) => s.html), afresh.map((s) => s.html), 'equal to composing afresh');
    });
  }
});

test('a large image is compared by its text, not by the string that holds it', () => {
  const data = crewSheet();
  data.brand.logo = logo();
  const first = composeSections(data);
  data.brand.logo = logo();
  assert.ok(composeSections(data, first).every((s, i) => s === first[i]), 'the same text again changes nothing');
  data.brand.logo = logo('B');
  const again = composeSections(data, first);
  assert.notEqual(again[0], first[0], 'a different image of the same length recomposes the production section');
});

test('of two parts that held the same value, the one that changed is noticed', () => {
  const compose = (data) => `${data.second ?? ''}${data.first ?? ''}`;
  const data = {};
  const last = composeTracked(compose, trackingPass(data));
  data.first = 'now set';
  assert.equal(isCurrent(last, trackingPass(data)), false);
});

test('a record part read other than field by field is noticed when it changes', async (t) => {
  const cases = [
    ['its keys listed', (data) => Object.keys(data.job).join(), (d) => { d.job.season = 'Spring'; }],
    ['a field asked for with in', (data) => String('season' in data.job), (d) => { d.job.season = 'Spring'; }],
    ['a field asked for with hasOwn', (data) => String(Object.hasOwn(data.job, 'season')), (d) => { d.job.season = 'Spring'; }],
    ['the part taken as a whole', (data) => String(data.job ? 'job' : ''), (d) => { d.job = null; }],
  ];
  for (const [what, compose, edit] of cases) {
    await t.test(what, () => {
      const data = { job: { title: 'T' } };
      const last = composeTracked(compose, trackingPass(data));
      edit(data);
      assert.equal(isCurrent(last, trackingPass(data)), false);
    });
  }
});

// Keystrokes that name the row or field they changed, one pass each, in this
// order: each pass compares and composes from the named row or field alone,
// and must give what composing afresh gives. Each step: what, edit(data) →
// [part, row or field], and the containers composed again (null: not pinned).
const NAMED_STEPS = [
  ['a lead\'s name', (d) => ((d.crew[1].name = 'Cy Lanes'), ['crew', 1]), ['page2', 'page6']],
  ['a name no other section prints', (d) => ((d.crew[2].name = 'Di Moss'), ['crew', 2]), ['page2']],
  ['a cast name', (d) => ((d.cast[0].name = 'Eve Stones'), ['cast', 0]), ['page4']],
  ['the lead\'s name back as it was', (d) => ((d.crew[1].name = 'Cy Lane'), ['crew', 1]), ['page2', 'page6']],
  ['a role that makes a department lead', (d) => ((d.crew[2].role = 'Key Grip'), ['crew', 2]), ['page2', 'page6']],
  ['a call time', (d) => ((d.crew[0].days[1].calltime = '0745'), ['crew', 0]), ['page2']],
  ['the name typed before, again', (d) => ((d.crew[2].name = 'Di Mo'), ['crew', 2]), null],
  ['', (d) => ((d.crew[2].name = 'Di Moss'), ['crew', 2]), null],
  ['a brand policy text', (d) => ((d.brand.sustainability = 'Recycle.'), ['brand', 'sustainability']), ['page1']],
  ['an override of that policy', (d) => ((d.overrides.sustainability = 'Reuse.'), ['overrides', 'sustainability']), ['page1']],
  ['the brand text under the override', (d) => ((d.brand.sustainability = 'Reduce.'), ['brand', 'sustainability']), []],
  ['the override typed on', (d) => ((d.overrides.sustainability += ' Repair.'), ['overrides', 'sustainability']), ['page1']],
  ['the override back as it was', (d) => ((d.overrides.sustainability = 'Reuse.'), ['overrides', 'sustainability']), ['page1']],
  ['the override reset', (d) => ((d.overrides.sustainability = null), ['overrides', 'sustainability']), ['page1']],
  ['the override emptied', (d) => ((d.overrides.sustainability = ''), ['overrides', 'sustainability']), ['page1']],
  ['a brand field printed by several sections', (d) => ((d.brand.companyName = 'Other Co'), ['brand', 'companyName']), ['page1', 'page7']],
  ['an invoicing override', (d) => ((d.overrides.invoicing = { headerNote: 'Net 30' }), ['overrides', 'invoicing']), null],
  ['the job title', (d) => ((d.job.title += 'x'), ['job', 'title']), ['page1']],
  ['a lead\'s name after the fields', (d) => ((d.crew[2].name = 'Di M.'), ['crew', 2]), ['page2', 'page6']],
];

test('an edit that names its row or field composes the same sheet as a full pass', async (t) => {
  const data = crewSheet();
  data.crew.push({ role: 'Runner', name: 'Di Mo', days: { 1: { required: true, calltime: '' } } });
  data.cast = [{ role: 'Lead', name: 'Eve Stone', days: { 1: { required: true, calltime: '' } } }];
  let last = composeSections(data);
  for (const [what, edit, recomposed] of NAMED_STEPS) {
    await t.test(what || 'and back', () => {
      const [part, named] = edit(data);
      const again = composeSections(data, last, new Map([[part, new Set([named])]]));
      if (recomposed) assert.deepEqual(again.filter((s, i) => s !== last[i]).map((s) => s.id), recomposed);
      assert.deepEqual(again.map((s) => s.html), composeSections(structuredClone(data)).map((s) => s.html));
      last = again;
    });
  }
});
