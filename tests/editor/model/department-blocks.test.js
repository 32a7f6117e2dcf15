// What a department block shows as its lead, and the flags that fold and
// switch departments and pseudo-departments.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEPARTMENTS, blank } from '../../../editor/model/record.js';
import {
  NO_LEAD_NOTE,
  ensureDept,
  ensurePseudoDeptFlags,
  isDeptEnabled,
  isPseudoDeptEnabled,
  leadBadges,
} from '../../../editor/model/rules/departments.js';

const cfg = (key) => DEPARTMENTS.find((dept) => dept.key === key);

test('leads: one badge for the first match, one per match for hair and make-up, a note when none, nothing when manual', () => {
  const data = blank();
  data.crew = [
    { role: 'DOP', name: 'Ana', mobile: '0400' },
    { role: 'Director of Photography', name: 'Ben' },
    { role: 'HMU', name: 'Cy', mobile: '0411' },
    { role: 'Make-up artist', name: 'Di', mobile: '' },
  ];
  const cases = [
    ['camera', ['Auto from crew: Ana · DOP · 0400'], ''],
    ['hmu', ['Auto: Cy · HMU · 0411', 'Auto: Di · Make-up artist'], ''],
    ['lighting', [], NO_LEAD_NOTE],
    ['hardDrives', [], ''],
    ['safetyReport', [], ''],
  ];
  for (const [key, badges, note] of cases) assert.deepEqual(leadBadges(data, cfg(key)), { badges, note }, key);
});

test('switch and fold flags: absent means on; a record without them gets them on first write', () => {
  const data = blank();
  delete data.equipment;
  assert.equal(isDeptEnabled(data, 'wardrobe'), true);
  assert.equal(isPseudoDeptEnabled(data, 'insurance'), true);

  ensureDept(data, 'wardrobe')._enabled = false;
  assert.equal(isDeptEnabled(data, 'wardrobe'), false);
  assert.deepEqual(Object.keys(data.equipment), DEPARTMENTS.map(({ key }) => key));
  assert.equal(data.equipment.camera.gearCheckDate, '');

  ensurePseudoDeptFlags(data, 'insurance')._enabled = false;
  assert.deepEqual(data._equipExtra, { insurance: { _collapsed: false, _enabled: false } });
  assert.equal(isPseudoDeptEnabled(data, 'insurance'), false);
  assert.equal(isPseudoDeptEnabled(data, 'post'), true);
});
