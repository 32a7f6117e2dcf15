import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DEPT_LEAD_PATTERNS,
  findAllCrewByRole,
  findCrewByRole,
  getDeptLead,
  guessDepartment,
  normalizeRole,
  titleCaseName,
  titleCaseRole,
} from '../../../editor/model/rules/roles.js';

test('titleCaseName re-cases names typed in capitals and leaves mixed case alone', () => {
  const cases = [
    ['JANE SMITH', 'Jane Smith'],
    ['MARY-JANE O\'NEIL', 'Mary-Jane O\'Neil'],
    ['McDonald', 'McDonald'],
    ['JANE  van DER', 'Jane  van Der'],
    ['R2D2 X', 'R2d2 X'],
    ['123', '123'],
    ['', ''],
  ];
  for (const [typed, expected] of cases) assert.equal(titleCaseName(typed), expected, typed);
  assert.equal(titleCaseName(undefined), undefined);
});

test('titleCaseRole keeps acronyms, ordinals and small words', () => {
  const cases = [
    ['DIRECTOR OF PHOTOGRAPHY', 'Director of Photography'],
    ['1ST AC', '1st AC'],
    ['hmu / wardrobe', 'HMU / Wardrobe'],
    ['the gaffer', 'The Gaffer'],
    ['art-dept & props', 'Art-Dept & Props'],
    ['2ic', '2IC'],
  ];
  for (const [typed, expected] of cases) assert.equal(titleCaseRole(typed), expected, typed);
});

test('normalizeRole maps the many spellings of a role to one', () => {
  const cases = [
    ['2ND AD', '2nd Assistant Director'],
    ['1st ad', '1st Assistant Director'],
    ['3th AD', '3rd Assistant Director'],
    ['11st AD', '11th Assistant Director'],
    ['22 nd  ad', '22 nd  ad'],
    ['D.O.P', 'DOP'],
    ['d. o. p.', 'DOP'],
    ['DP', 'DOP'],
    ['Director  of Photography', 'DOP'],
    ['cinematographer', 'DOP'],
    ['H.M.U.', 'Hair and Makeup Artist'],
    ['Hair & Make Up', 'Hair and Makeup Artist'],
    ['hair m up', 'Hair and Makeup Artist'],
    ['M.U.A', 'Makeup Artist'],
    ['make-up artist', 'Makeup Artist'],
    ['Stills Photographer', 'Photographer'],
    ['Prod. Runner', 'Runner'],
    ['prod coord', 'Production Co-ordinator'],
    ['Production Co-ordinator', 'Production Co-ordinator'],
    ['Co-Director', 'Co-Director'],
    ['  Gaffer / Grip ', 'Gaffer'],
    ['Focus Puller', 'Focus Puller'],
  ];
  for (const [typed, expected] of cases) assert.equal(normalizeRole(typed), expected, typed);
});

test('guessDepartment applies the first matching department rule', () => {
  const cases = [
    ['Director', ''],
    ['co director', ''],
    ['2ND AD', 'Assistant Directing'],
    ['AD', 'Assistant Directing'],
    ['DOP', 'Camera'],
    ['Director of Photography', 'Camera'],
    ['Focus Puller', 'Camera'],
    ['2nd AC', 'Camera'],
    ['DIT', 'Camera'],
    ['Editor', 'Post'],
    ['Gaffer/Grip', 'Lighting'],
    ['Best Boy', 'Grip'],
    ['Boom Op', 'Sound'],
    ['Art Director', 'Art'],
    ['Standby Props', 'Art'],
    ['Hair Stylist', 'Wardrobe'],
    ['Make-up', 'HMU'],
    ['Executive Producer', 'Production'],
    ['PA', 'Production'],
    ['Runner', 'Production'],
    ['Caterer', 'Catering'],
    ['Unit Manager', 'Unit'],
    ['Driver', 'Unit'],
    ['Loc. Manager', 'Locations'],
    ['Colourist Grade', 'Post'],
    ['Stills Photographer', 'Stills'],
    ['Set Medic', 'Safety'],
    ['Talent Wrangler', ''],
    ['', ''],
  ];
  for (const [role, expected] of cases) assert.equal(guessDepartment(role), expected, role);
  assert.equal(guessDepartment(undefined), '');
});

test('department lead patterns match roles as typed, ignoring case', () => {
  const cases = [
    ['camera', 'DOP', true],
    ['camera', 'dp', true],
    ['camera', 'D.P.', true],
    ['camera', 'Director of Photography', true],
    ['camera', 'DPA', false],
    ['camera', 'Dopey', false],
    ['videoPlayback', 'VTR Op', true],
    ['videoPlayback', 'Playback', true],
    ['lighting', 'Gaffer', true],
    ['grip', 'Key Grip', true],
    ['grip', 'Grip Assist', false],
    ['art', 'Art Director', true],
    ['wardrobe', 'Wardrobe Stylist', true],
    ['wardrobe', 'Stylist', false],
    ['hmu', 'Hair & Make-up', true],
    ['hmu', 'Makeup', true],
    ['hmu', 'Hair Stylist', false],
    ['unit', 'Unit', true],
    ['unit', 'Unit Driver', false],
  ];
  for (const [dept, role, expected] of cases) {
    assert.equal(Boolean(findCrewByRole([{ role }], DEPT_LEAD_PATTERNS[dept])), expected, `${dept}: ${role}`);
  }
});

test('findCrewByRole takes plain text as a case-insensitive "contains"', () => {
  const crew = [{ role: 'Gaffer', name: 'A' }, { role: 'Best Boy', name: 'B' }, { role: 'BEST BOY electric', name: 'C' }];
  assert.equal(findCrewByRole(crew, ['best boy']).name, 'B');
  assert.deepEqual(findAllCrewByRole(crew, ['best boy']).map((r) => r.name), ['B', 'C']);
  assert.equal(findCrewByRole(crew, ['sound']), null);
});

test('getDeptLead: the manual lead wins, else the first matching crew row', () => {
  const data = {
    crew: [
      { role: 'Sound', name: 'X', mobile: '1' },
      { role: 'DOP', name: 'Ana', mobile: '0400' },
      { role: 'dp', name: 'Ben', mobile: '0500' },
    ],
    equipment: { camera: { leadOverride: { name: '', phone: '' } }, hardDrives: { leadOverride: { name: '', phone: '' } } },
  };
  assert.deepEqual(getDeptLead(data, 'camera'), { name: 'Ana', phone: '0400', role: 'DOP', override: false });
  assert.equal(getDeptLead(data, 'hardDrives'), null);

  data.equipment.camera.leadOverride = { name: 'Manual', phone: '' };
  assert.deepEqual(getDeptLead(data, 'camera'), { name: 'Manual', phone: '', role: '', override: true });
  data.equipment.hardDrives.leadOverride = { name: '', phone: '0999' };
  assert.deepEqual(getDeptLead(data, 'hardDrives'), { name: '', phone: '0999', role: '', override: true });
});
