import { test } from 'node:test';
import assert from 'node:assert/strict';
import { coordinatesInLink } from '../../../editor/light-times/map-link.js';

test('coordinates come out of the links map services write', () => {
  const bondi = { lat: -33.8908, lng: 151.2743 };
  const cases = [
    ['https://www.google.com/maps/@-33.8908,151.2743,15z', bondi],
    ['https://www.google.com/maps/place/Bondi+Beach/@-33.89,151.27,15z/data=!3m1!4b1!4m6!3m5!1s0x0:0x0!8m2!3d-33.8908!4d151.2743', bondi],
    ['https://maps.google.com/?q=-33.8908,151.2743', bondi],
    ['https://www.google.com/maps/search/?api=1&query=-33.8908%2C151.2743', bondi],
    ['maps.google.com/maps?q=loc:-33.8908+,+151.2743&z=14', bondi],
    ['https://maps.apple.com/?ll=-33.8908,151.2743&q=Bondi', bondi],
    ['https://www.openstreetmap.org/?mlat=-33.8908&mlon=151.2743#map=15/-33.89/151.27', bondi],
    ['https://www.openstreetmap.org/#map=17/-33.8908/151.2743', bondi],
    ['https://www.bing.com/maps?cp=-33.8908~151.2743&lvl=15', bondi],
    ['geo:-33.8908,151.2743', bondi],
    ['https://www.google.com/maps/dir/?api=1&destination=51.5,-0.12', { lat: 51.5, lng: -0.12 }],
  ];
  for (const [link, place] of cases) assert.deepEqual(coordinatesInLink(link), place, link);
});

test('links that name a place only by words, or no place on earth, carry no coordinates', () => {
  for (const link of [
    '',
    undefined,
    'https://maps.google.com/?q=Bondi+Beach+NSW',
    'https://goo.gl/maps/abc123',
    'https://maps.apple.com/?q=12,Smith+Street',
    'https://www.google.com/maps/@95.1,151.2,15z',
    'https://www.google.com/maps/@-33.9,181,15z',
  ]) {
    assert.equal(coordinatesInLink(link), null, String(link));
  }
});
